#include "platform/render/BuiltinShaders.h"

#include <string>

namespace engine {

// The mesh vertex inputs (VertexLayout), shared by the mesh vertex shaders.
constexpr const char* kMeshInputsGlsl = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aNormalRow0;
layout(location = 9) in vec4 aNormalRow1;
layout(location = 10) in vec4 aNormalRow2;
uniform mat4 uViewProj;
uniform vec2 uTexScale;
uniform vec2 uTexOffset;
vec3 WorldNormal() {
    return vec3(dot(aNormalRow0.xyz, aNormal), dot(aNormalRow1.xyz, aNormal), dot(aNormalRow2.xyz, aNormal));
}
)";

const char* BuiltinShaders::MeshVertex() {
    static const std::string source = std::string(kMeshInputsGlsl) + R"(
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = WorldNormal();
    vUv = aUv * uTexScale + uTexOffset;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";
    return source.c_str();
}

// Shared by lit and unlit: fog toward the camera distance and below a height.
constexpr const char* kFogGlsl = R"(
uniform vec3 uCameraPos;
uniform vec4 uFogColor;   // rgb, a = strength (0 = off)
uniform vec4 uFogParams;  // start, end (metres from camera), height top (m), height falloff (m, 0 = off)
float FogAmount(vec3 worldPos) {
    float d = length(uCameraPos - worldPos);
    float byDistance = clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
    // A negative falloff flips the direction: fog then thickens above the height.
    float byHeight = uFogParams.w != 0.0 ? clamp((uFogParams.z - worldPos.y) / uFogParams.w, 0.0, 1.0) : 0.0;
    return max(byDistance, byHeight) * uFogColor.a;
}
vec3 ApplyFog(vec3 color, vec3 worldPos) { return mix(color, uFogColor.rgb, FogAmount(worldPos)); }
)";

// Shared by lit (per pixel) and vertex-lit (per vertex): the directional light, the spot and
// the ambient on a surface with unit normal n, Blinn-Phong highlights. Needs uCameraPos.
constexpr const char* kLightingGlsl = R"(
uniform float uSmoothness;
uniform vec3 uAmbient;
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // colour * intensity
uniform vec3 uSpotPos;
uniform vec3 uSpotDir;
uniform vec3 uSpotColor;    // colour * intensity, black = off
uniform vec2 uSpotCos;      // cos(outer half angle), cos(inner half angle)
uniform float uSpotRange;   // metres
void Illuminate(vec3 n, vec3 worldPos, out vec3 diffuse, out vec3 specular) {
    vec3 v = normalize(uCameraPos - worldPos);
    float shininess = mix(8.0, 96.0, uSmoothness);
    float specStrength = 0.5 * uSmoothness;

    vec3 l = -normalize(uLightDir);
    float ndl = max(dot(n, l), 0.0);
    diffuse = uAmbient + uLightColor * ndl;
    specular = uLightColor * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * specStrength * step(0.0001, ndl);

    vec3 toSpot = uSpotPos - worldPos;
    float dist = length(toSpot);
    vec3 ls = toSpot / max(dist, 1e-4);
    float cone = smoothstep(uSpotCos.x, uSpotCos.y, dot(-ls, normalize(uSpotDir)));
    float falloff = clamp(1.0 - dist / max(uSpotRange, 1e-3), 0.0, 1.0);
    float spot = cone * falloff * falloff;
    float ndls = max(dot(n, ls), 0.0);
    diffuse += uSpotColor * ndls * spot;
    specular += uSpotColor * pow(max(dot(n, normalize(ls + v)), 0.0), shininess) * specStrength * spot * step(0.0001, ndls);
}
)";

const char* BuiltinShaders::LitFragment() {
    static const std::string source = std::string(R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
)") + kFogGlsl + kLightingGlsl + R"(
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 diffuse;
    vec3 specular;
    Illuminate(n, vWorldPos, diffuse, specular);
    vec3 color = ApplyFog(base.rgb * diffuse + specular + uEmission, vWorldPos);
#ifdef TRANSPARENT
    fragColor = vec4(color, base.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)";
    return source.c_str();
}

// Lit per vertex: the light and the fog are worked out at the vertices and blended across the
// triangle, so a pixel costs one texture read and a few multiplies. For large static surfaces
// built of cells small enough that the spot and the highlights still read (MeshFactory::Box
// with a cell size). Front faces only: back faces are culled for opaque meshes.
const char* BuiltinShaders::VertexLitVertex() {
    static const std::string source = std::string(kMeshInputsGlsl) + kFogGlsl + kLightingGlsl + R"(
out vec2 vUv;
out vec4 vColor;
out vec3 vDiffuse;
out vec3 vSpecular;
out float vFog;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    Illuminate(normalize(WorldNormal()), world.xyz, vDiffuse, vSpecular);
    vFog = FogAmount(world.xyz);
    vUv = aUv * uTexScale + uTexOffset;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";
    return source.c_str();
}

const char* BuiltinShaders::VertexLitFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vDiffuse;
in vec3 vSpecular;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    fragColor = vec4(mix(base.rgb * vDiffuse + vSpecular + uEmission, uFogColor.rgb, vFog), 1.0);
}
)";
}

const char* BuiltinShaders::UnlitFragment() {
    static const std::string source = std::string(R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
)") + kFogGlsl + R"(
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    fragColor = vec4(ApplyFog(base.rgb + uEmission, vWorldPos), 1.0);
}
)";
    return source.c_str();
}

const char* BuiltinShaders::BatchVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec2 aParams;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

const char* BuiltinShaders::SpriteFragment() {
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";
}

const char* BuiltinShaders::TextFragment() {
    // Coverage from the distance field: the distance change across one screen pixel (`w`) sets a
    // one-pixel ramp at any size. Text drawn smaller than the atlas (more than one texel to a
    // pixel) takes four taps spread over the pixel and averages their coverage: a single tap at
    // the pixel's centre can fall beside a stroke thinner than a pixel (the middle stem of a small
    // "m" vanished, "more" read "rnore"), while four taps always see it.
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;   // x = outline width in distance units
uniform sampler2D uTexture;
uniform float uEdge;  // distance value on the glyph outline
out vec4 fragColor;

vec2 Cover(float d, float w) {
    // x: the letter's fill, y: the fill with its outline around it.
    float fill = clamp((d - uEdge) / w + 0.5, 0.0, 1.0);
    float outer = clamp((d - (uEdge - vParams.x)) / w + 0.5, 0.0, 1.0);
    return vec2(fill, outer);
}

void main() {
    vec2 dx = dFdx(vUv);
    vec2 dy = dFdy(vUv);
    float d = textureGrad(uTexture, vUv, dx, dy).r;
    float w = max(fwidth(d), 1e-4);
    vec2 texels = vec2(textureSize(uTexture, 0));
    float texelsPerPixel = max(length(dx * texels), length(dy * texels));
    vec2 c;
    if (texelsPerPixel > 1.0) {
        // A rotated grid of four taps inside the pixel; each covers half a pixel, so its ramp is
        // half as wide and its level of the atlas is chosen for half the footprint. (Explicit
        // gradients: the branch may differ between neighbouring pixels.)
        float h = 0.5 * w;
        vec2 gx = 0.5 * dx;
        vec2 gy = 0.5 * dy;
        c = Cover(textureGrad(uTexture, vUv + 0.125 * dx - 0.375 * dy, gx, gy).r, h);
        c += Cover(textureGrad(uTexture, vUv - 0.375 * dx - 0.125 * dy, gx, gy).r, h);
        c += Cover(textureGrad(uTexture, vUv + 0.375 * dx + 0.125 * dy, gx, gy).r, h);
        c += Cover(textureGrad(uTexture, vUv - 0.125 * dx + 0.375 * dy, gx, gy).r, h);
        c *= 0.25;
    } else {
        c = Cover(d, w);
    }
    if (vParams.x > 0.0) {
        vec4 color = mix(vOutline, vColor, c.x);
        fragColor = vec4(color.rgb, color.a * c.y);
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * c.x);
    }
}
)";
}

const char* BuiltinShaders::BlobShadowFragment() {
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";
}

}  // namespace engine
