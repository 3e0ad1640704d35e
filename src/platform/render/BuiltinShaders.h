#pragma once

namespace engine {

// GLSL ES 3.00 sources of the built-in shaders. Attribute locations follow VertexLayout.
// Mesh shaders: lit (directional + spot + ambient, Blinn-Phong per pixel, emission, distance
// and height fog, texture * colour with scale/offset); vertex-lit (the same light and fog
// worked out per vertex, for large static surfaces); unlit; transparent = lit with
// TRANSPARENT defined (alpha kept). Batch shaders: sprite (colour * texture), text (distance
// atlas with outline) and blob shadow (soft dark disc).
class BuiltinShaders {
public:
    static const char* MeshVertex();
    static const char* LitFragment();
    static const char* UnlitFragment();
    static const char* VertexLitVertex();
    static const char* VertexLitFragment();
    static const char* BatchVertex();
    static const char* SpriteFragment();
    static const char* TextFragment();
    static const char* BlobShadowFragment();
};

}  // namespace engine
