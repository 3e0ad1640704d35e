#include "scenes/shaft/LevelWorld.h"

#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/CameraBrain.h"
#include "platform/services/CameraNoise.h"
#include "platform/services/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/kit/UiKit.h"
#include "scenes/shaft/LevelAnimations.h"
#include "scenes/shaft/LevelLayers.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/shaft/WorldAnchor.h"
#include "scenes/shaft/ZonePad.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFactory;
using engine::MeshPart;
using engine::Transform;
using L = ShaftLayout;

constexpr float kWidth = L::kHalfWidth * 2;
constexpr float kDepth = L::kFarZ - L::kNearZ;
constexpr float kMidZ = (L::kFarZ + L::kNearZ) * 0.5f;
constexpr float kStorey = LevelAnimations::kStoreyHeight;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// Cells of the surfaces lit per vertex, metres: small enough that the light keeps its shape,
// large enough that the triangles cost little. A software rasteriser sets up every triangle,
// seen or not, and shades whole blocks of pixels along each edge, once per sample with
// multisampling: the cell, not the surface, sets most of the cost. The floor carries the
// character's spot and its glossy highlight (half a metre keeps the spot round); the walls
// only the sun and the fog, which a cell of most of a storey carries as well as a small one;
// the floor's edge and the hazard stripes lie between.
constexpr float kWallCell = 6.0f;
constexpr float kFloorCell = 0.5f;
constexpr float kEdgeCell = 2.0f;
constexpr float kStripeCell = 1.0f;

// A box for a surface lit per vertex.
std::shared_ptr<Mesh> LitBox(glm::vec3 size, float cell) { return MeshFactory::Box(size, cell); }

std::shared_ptr<Material> Mat(const char* name, Color color, engine::Shading shading = engine::Shading::Lit,
                              float smoothness = 0.3f) {
    auto m = std::make_shared<Material>(name, color, shading);
    m->smoothness = smoothness;
    return m;
}

engine::TextureDesc Pattern(engine::TextureKind kind, Color a, Color b, int count, float ratio = 0.5f,
                            bool vertical = false) {
    engine::TextureDesc d;
    d.kind = kind;
    d.colorA = a;
    d.colorB = b;
    d.count = count;
    d.ratio = ratio;
    d.vertical = vertical;
    return d;
}

GameObject& Prop(engine::Scene& scene, const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, glm::vec3 localPosition) {
    GameObject& go = scene.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetMaterial(std::move(material));
    return go;
}

GameObject& Volume(engine::Scene& scene, const char* name, Transform* parent, int layer, glm::vec3 centre,
                   glm::vec3 size, bool trigger) {
    GameObject& go = scene.CreateGameObject(name, parent);
    go.SetLayer(layer);
    go.transform().SetLocalPosition(centre);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
}

struct WorldMaterials {
    std::shared_ptr<Material> wall, trim, metal, lamp, floor, floorEdge, crate, dark, zoneStart, zoneShop, zoneFill,
        signFace, digit;
};

WorldMaterials MakeMaterials(const LevelLook& look) {
    using engine::TextureKind;
    WorldMaterials m;
    // The shaft walls, the floor, its edge and the hazard stripes cover most of the screen: they
    // are lit per vertex on meshes divided into cells (see LitBox).
    m.wall = Mat("ShaftWall", look.wall, engine::Shading::VertexLit);
    m.wall->drawOrder = 1;  // behind the floor and everything on it: drawn last of the opaque
    m.wall->SetTexture(Pattern(look.wallPattern, look.wallPatternA, look.wallPatternB, look.wallPatternCount,
                               look.wallPatternRatio, look.wallPatternVertical));
    m.trim = Mat("Hazard", Color::white(), engine::Shading::VertexLit);
    m.trim->SetTexture(Pattern(TextureKind::Stripes, look.trim, look.trimDark, 10));
    m.trim->SetTextureScale({3, 1});
    m.metal = Mat("Metal", look.metal, engine::Shading::Lit, 0.75f);
    m.lamp = Mat("Lamp", look.lampGlow, engine::Shading::Unlit);
    m.floor = Mat("ElevatorFloor", Color::white(), engine::Shading::VertexLit, 0.45f);
    m.floor->SetTexture(Pattern(TextureKind::Checker, look.floorA, look.floorB, 8));
    m.floorEdge = Mat("FloorEdge", look.floorB, engine::Shading::VertexLit);
    m.crate = Mat("Crate", {0.80f, 0.58f, 0.34f, 1});
    m.crate->SetTexture(Pattern(TextureKind::Stripes, {1, 1, 1, 1}, {0.76f, 0.68f, 0.60f, 1}, 5, 0.7f));
    m.dark = Mat("Dark", {0.10f, 0.11f, 0.14f, 1}, engine::Shading::Lit, 0.5f);
    m.zoneStart = Mat("StartZone", {0.25f, 0.95f, 0.45f, 1}, engine::Shading::Unlit);
    m.zoneShop = Mat("ShopZone", {1.0f, 0.80f, 0.22f, 1}, engine::Shading::Unlit);
    m.zoneFill = Mat("ZoneFill", {1, 1, 1, 0.85f}, engine::Shading::Transparent);
    m.signFace = Mat("SignFace", {0.05f, 0.06f, 0.09f, 1}, engine::Shading::Lit, 0.6f);
    m.digit = Mat("Digit", look.accent, engine::Shading::Unlit);
    return m;
}

void BuildLights(engine::Scene& scene, const LevelLook& look) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({look.sunPitch, look.sunYaw, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = look.sunColor;
    light.intensity = look.sunIntensity;

    auto& settings = scene.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>();
    settings.ambientLight = look.ambient;
    settings.fog = true;
    settings.fogColor = look.fog;
    settings.fogStartDistance = look.fogStart;
    settings.fogEndDistance = look.fogEnd;
    settings.heightFogStart = look.heightFogStart;
    settings.heightFogFalloff = look.heightFogFalloff;
}

// One storey of the shaft, in the scrolling parent's space, added to the combined meshes.
void AddStorey(float y0, std::vector<MeshPart>& walls, std::vector<MeshPart>& bands, std::vector<MeshPart>& lamps,
               std::vector<MeshPart>& beams) {
    const float wallX = L::kHalfWidth + 0.5f;
    const float backZ = L::kFarZ + 0.5f;
    const float sideDepth = kDepth + 3.0f;
    const float sideZ = kMidZ + 1.0f;
    auto side = LitBox({0.4f, kStorey, sideDepth}, kWallCell);
    walls.push_back({side, At({-wallX, y0 + kStorey * 0.5f, sideZ}), std::nullopt});
    walls.push_back({side, At({wallX, y0 + kStorey * 0.5f, sideZ}), std::nullopt});
    walls.push_back(
        {LitBox({kWidth + 1.4f, kStorey, 0.4f}, kWallCell), At({0, y0 + kStorey * 0.5f, backZ}), std::nullopt});

    // A hazard band per storey: the stripe that tells the eye the shaft is moving.
    const float bandY = y0 + 0.6f;
    bands.push_back({LitBox({kWidth + 0.9f, 0.4f, 0.08f}, kStripeCell), At({0, bandY, backZ - 0.22f}), std::nullopt});
    auto sideBand = LitBox({0.08f, 0.4f, sideDepth}, kStripeCell);
    bands.push_back({sideBand, At({-wallX + 0.22f, bandY, sideZ}), std::nullopt});
    bands.push_back({sideBand, At({wallX - 0.22f, bandY, sideZ}), std::nullopt});

    // Caged lamps: two on each side wall, two on the back, mid-storey.
    auto sideLamp = MeshFactory::Box({0.12f, 0.22f, 0.55f});
    auto backLamp = MeshFactory::Box({0.55f, 0.22f, 0.12f});
    for (float z : {-0.8f, 2.6f}) {
        lamps.push_back({sideLamp, At({-wallX + 0.26f, y0 + 4.6f, z}), std::nullopt});
        lamps.push_back({sideLamp, At({wallX - 0.26f, y0 + 4.6f, z}), std::nullopt});
    }
    for (float x : {-2.3f, 2.3f}) lamps.push_back({backLamp, At({x, y0 + 4.6f, backZ - 0.26f}), std::nullopt});

    // Steel beams where two storeys meet.
    beams.push_back({MeshFactory::Box({kWidth + 0.9f, 0.3f, 0.3f}), At({0, y0, backZ - 0.32f}), std::nullopt});
    auto sideBeam = MeshFactory::Box({0.3f, 0.3f, sideDepth});
    beams.push_back({sideBeam, At({-wallX + 0.32f, y0, sideZ}), std::nullopt});
    beams.push_back({sideBeam, At({wallX - 0.32f, y0, sideZ}), std::nullopt});
}

// The streaming shaft: every storey in four meshes (one draw per material).
void BuildShaft(engine::Scene& scene, Transform& elevator, const WorldMaterials& m, bool scenery) {
    GameObject& shaft = scene.CreateGameObject("Shaft", &elevator);
    if (!scenery) return;  // the ride still streams the empty shaft
    std::vector<MeshPart> walls, bands, lamps, beams;
    for (int i = 0; i < L::kStoreys; ++i) AddStorey(-kStorey + i * kStorey, walls, bands, lamps, beams);
    Prop(scene, "Walls", &shaft.transform(), MeshFactory::Combine(walls), m.wall, {0, 0, 0});
    Prop(scene, "Bands", &shaft.transform(), MeshFactory::Combine(bands), m.trim, {0, 0, 0});
    Prop(scene, "Lamps", &shaft.transform(), MeshFactory::Combine(lamps), m.lamp, {0, 0, 0});
    Prop(scene, "Beams", &shaft.transform(), MeshFactory::Combine(beams), m.metal, {0, 0, 0});
}

// Seven-segment digit d (0-9), 1 wide and 1.6 tall, in the xy plane: the display is turned so
// that its own x runs right to left on screen, so the segments are laid out mirrored.
std::shared_ptr<Mesh> DigitMesh(int d) {
    // Segments a (top), b (top right), c (bottom right), d (bottom), e (bottom left),
    // f (top left), g (middle), as bits.
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float t = 0.2f, w = 0.8f, h = 0.7f;
    const float right = -0.4f, left = 0.4f;  // mirrored, see above
    auto across = MeshFactory::Box({w, t, 0.12f});
    auto down = MeshFactory::Box({t, h, 0.12f});
    const MeshPart parts[7] = {
        {across, At({0, 0.7f, 0}), std::nullopt},     {down, At({right, 0.35f, 0}), std::nullopt},
        {down, At({right, -0.35f, 0}), std::nullopt}, {across, At({0, -0.7f, 0}), std::nullopt},
        {down, At({left, -0.35f, 0}), std::nullopt},  {down, At({left, 0.35f, 0}), std::nullopt},
        {across, At({0, 0, 0}), std::nullopt},
    };
    std::vector<MeshPart> lit;
    for (int s = 0; s < 7; ++s)
        if (kSegments[d] & (1u << s)) lit.push_back(parts[s]);
    return MeshFactory::Combine(lit);
}

// The level number painted on the floor between the start zone and the back road, where both
// cameras see it and no heads-up element covers it: a dark plate with an accent rim and three
// digit slots (children 0, 1, 2 of "Digits", each with the digit models 0 to 9 as children).
GameObject& BuildFloorNumber(engine::Scene& scene, Transform& floor, const WorldMaterials& m, glm::vec3 at,
                             const std::array<std::shared_ptr<Mesh>, 10>& digits) {
    GameObject& sign = scene.CreateGameObject("LevelNumber", &floor);
    sign.transform().SetLocalPosition(at);
    Prop(scene, "Rim", &sign.transform(), MeshFactory::Box({3.0f, 0.02f, 1.55f}), m.digit, {0, 0.01f, 0});
    Prop(scene, "Plate", &sign.transform(), MeshFactory::Box({2.84f, 0.03f, 1.39f}), m.signFace, {0, 0.015f, 0});

    GameObject& number = scene.CreateGameObject("Digits", &sign.transform());
    number.transform().SetLocalPosition({0, 0.05f, 0});
    // Lying face up, its top away from the camera and its x running right to left on screen
    // (see DigitMesh): the units slot at local -x then sits on the right.
    number.transform().SetLocalEulerAngles({-90, 180, 0});
    number.transform().SetLocalScale(glm::vec3(0.62f));
    for (int slot = 0; slot < 3; ++slot) {
        GameObject& s = scene.CreateGameObject(slot == 0   ? "First"
                                               : slot == 1 ? "Middle"
                                                           : "Last",
                                               &number.transform());
        for (int d = 0; d < 10; ++d) {
            GameObject& digit =
                Prop(scene, "Digit", &s.transform(), digits[static_cast<std::size_t>(d)], m.digit, {0, 0, 0});
            digit.SetName(std::to_string(d));
            digit.SetActive(false);
        }
    }
    return number;
}

// A floor zone: a glowing ring with an inner disc that grows with the gauge, a trigger volume
// on the zone layer, and the "open"/"close" animator. Returns the zone object.
GameObject& BuildZone(engine::Scene& scene, Transform& floor, const char* name, const char* tag, glm::vec3 at,
                      std::shared_ptr<Material> ring, const WorldMaterials& m, engine::Animator*& animator) {
    GameObject& zone = scene.CreateGameObject(name, &floor);
    zone.SetTag(tag);
    zone.SetLayer(LevelLayers::kZone);
    zone.transform().SetLocalPosition(at);
    // Round, centred on the floor's top where the character's search sphere sits: the pad counts
    // exactly inside its ring.
    auto& trigger = zone.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(L::kPadRadius - L::kZoneSearchRadius);
    trigger.SetIsTrigger(true);
    GameObject& ringObject =
        Prop(scene, "Ring", &zone.transform(), MeshFactory::Cylinder(L::kPadRadius, 0.03f, 32), ring, {0, 0.016f, 0});
    Prop(scene, "Base", &zone.transform(), MeshFactory::Cylinder(L::kPadRadius * 0.85f, 0.035f, 32), m.dark,
         {0, 0.018f, 0});
    GameObject& fill = Prop(scene, "Fill", &zone.transform(), MeshFactory::Cylinder(L::kPadRadius * 0.8f, 0.04f, 32),
                            ring, {0, 0.02f, 0});
    auto& pad = zone.AddComponent<ZonePad>();
    pad.fill = engine::Ref<Transform>(&fill.transform());
    pad.ring = engine::Ref<Transform>(&ringObject.transform());
    animator = &zone.AddComponent<engine::Animator>(LevelAnimations::FloorArea());
    return zone;
}

GameObject& BuildFloor(engine::Scene& scene, Transform& elevator, const WorldMaterials& m, LevelWorld& world,
                       const std::array<std::shared_ptr<Mesh>, 10>& digits) {
    GameObject& floor = scene.CreateGameObject("Floor", &elevator);
    Transform& f = floor.transform();
    GameObject& slab = Prop(scene, "Slab", &f, LitBox({kWidth, 0.4f, kDepth}, kFloorCell), m.floor, {0, -0.2f, kMidZ});
    m.floor->SetTextureScale({1, kDepth / kWidth});
    auto& slabCollider = slab.AddComponent<engine::BoxCollider>();  // pickups and the ragdoll land on it
    slabCollider.SetSize({kWidth, 0.4f, kDepth});
    Prop(scene, "Underside", &f, LitBox({kWidth + 0.3f, 0.5f, kDepth + 0.3f}, kEdgeCell), m.floorEdge,
         {0, -0.62f, kMidZ});

    // Hazard trim on the four edges, corner posts and the front rail.
    auto trimX = LitBox({kWidth, 0.05f, 0.28f}, kStripeCell);
    auto trimZ = LitBox({0.28f, 0.05f, kDepth}, kStripeCell);
    std::vector<MeshPart> trim = {{trimX, At({0, 0.025f, L::kFarZ - 0.14f}), std::nullopt},
                                  {trimX, At({0, 0.025f, L::kNearZ + 0.14f}), std::nullopt},
                                  {trimZ, At({-L::kHalfWidth + 0.14f, 0.025f, kMidZ}), std::nullopt},
                                  {trimZ, At({L::kHalfWidth - 0.14f, 0.025f, kMidZ}), std::nullopt}};
    Prop(scene, "Trim", &f, MeshFactory::Combine(trim), m.trim, {0, 0, 0});
    auto post = MeshFactory::Cylinder(0.08f, 1.1f, 10);
    std::vector<MeshPart> rail;
    for (float x : {-L::kHalfWidth + 0.15f, -1.1f, 1.1f, L::kHalfWidth - 0.15f})
        rail.push_back({post, At({x, 0.55f, L::kNearZ + 0.15f}), std::nullopt});
    rail.push_back({MeshFactory::Box({kWidth - 0.2f, 0.09f, 0.09f}), At({0, 1.05f, L::kNearZ + 0.15f}), std::nullopt});
    rail.push_back({MeshFactory::Box({kWidth - 0.2f, 0.06f, 0.06f}), At({0, 0.6f, L::kNearZ + 0.15f}), std::nullopt});
    Prop(scene, "FrontRail", &f, MeshFactory::Combine(rail), m.metal, {0, 0, 0});

    // Walls round the floor (the run ray stops at them) on the wall layer; the shaft walls
    // themselves scroll and carry no colliders. They rise above the roads so that gems dropped
    // by enemies shot on the walls slide down onto the floor instead of resting on a wall top.
    constexpr float kWallTall = 14.0f;
    const glm::vec3 wallSizeX{kWidth + 1.0f, kWallTall, 0.5f}, wallSizeZ{0.5f, kWallTall, kDepth + 1.0f};
    const float wallY = kWallTall * 0.5f - 1.0f;
    struct WallSpec {
        const char* name;
        glm::vec3 centre, size;
    };
    const WallSpec walls[4] = {{"WallBack", {0, wallY, L::kFarZ + 0.25f}, wallSizeX},
                               {"WallFront", {0, wallY, L::kNearZ - 0.1f}, wallSizeX},
                               {"WallLeft", {-L::kHalfWidth - 0.25f, wallY, kMidZ}, wallSizeZ},
                               {"WallRight", {L::kHalfWidth + 0.25f, wallY, kMidZ}, wallSizeZ}};
    for (const WallSpec& w : walls)
        Volume(scene, w.name, &f, LevelLayers::kWall, w.centre, w.size, false).SetTag("Wall");

    // Cargo in the corners: stop volumes the character walks round.
    auto crate = MeshFactory::Box(glm::vec3(0.9f));
    struct CargoSpec {
        glm::vec3 at;
        float yaw;
        bool small;
    };
    const CargoSpec cargo[] = {{{-2.75f, 0.45f, 3.75f}, 8, false},
                               {{2.75f, 0.45f, 3.75f}, -10, false},
                               {{-2.8f, 1.2f, 3.7f}, 30, true},
                               {{2.85f, 0.45f, -2.8f}, 15, false}};
    for (const CargoSpec& c : cargo) {
        GameObject& box = Prop(scene, "Crate", &f, c.small ? MeshFactory::Box(glm::vec3(0.6f)) : crate, m.crate, c.at);
        box.transform().SetLocalEulerAngles({0, c.yaw, 0});
        box.GetComponent<engine::MeshRenderer>()->blobShadow = true;
        if (!c.small) {
            box.SetLayer(LevelLayers::kStop);
            box.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.9f));
        }
    }

    world.startZone =
        &BuildZone(scene, f, "StartZone", "StartLevel", L::kStartZone, m.zoneStart, m, world.areaAnimators[0]);
    world.shopZone = &BuildZone(scene, f, "ShopZone", "ShopArea", L::kShopZone, m.zoneShop, m, world.areaAnimators[1]);

    world.numberSigns.push_back(&BuildFloorNumber(scene, f, m, {0, 0, 3.25f}, digits));  // clear of the START gauge
    return floor;
}

void BuildRoads(engine::Scene& scene, LevelWorld& world) {
    // Each road stands against its wall facing out into the shaft: the enemy slides down with
    // its back to the wall, then turns to the character on the floor.
    struct RoadSpec {
        glm::vec3 at;
        float yaw;
    };
    const float x = L::kHalfWidth - 0.15f, z = L::kFarZ - 0.15f;
    const RoadSpec roads[5] = {{{-x, L::kRoadHeight, 1.0f}, 90},
                               {{-x, L::kRoadHeight, 3.0f}, 90},
                               {{0, L::kRoadHeight, z}, 180},
                               {{x, L::kRoadHeight, 3.0f}, -90},
                               {{x, L::kRoadHeight, 1.0f}, -90}};
    GameObject& parent = scene.CreateGameObject("Roads");
    for (int i = 0; i < 5; ++i) {
        GameObject& road = scene.CreateGameObject("Road" + std::to_string(i + 1), &parent.transform());
        road.transform().SetPosition(roads[i].at);
        road.transform().SetEulerAngles({0, roads[i].yaw, 0});
        world.roads[static_cast<std::size_t>(i)] = &road.transform();
    }
}

GameObject& CameraRig(engine::Scene& scene, const char* name, int priority, glm::vec3 position, glm::vec3 lookAt) {
    GameObject& rig = scene.CreateGameObject(name);
    rig.transform().SetPosition(position);
    rig.transform().LookAt(lookAt);
    rig.AddComponent<engine::VirtualCamera>().priority = priority;
    return rig;
}

void BuildCameras(engine::Scene& scene, const LevelLook& look, LevelWorld& world) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 52;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 90;
    camera.clearColor = look.fog;
    cameraObject.AddComponent<engine::CameraBrain>().defaultBlendSeconds = 0.9f;
    cameraObject.transform().SetPosition({0, 10.5f, -10.5f});
    world.camera = &camera;

    // Floor: close over the character's shoulder, the whole floor and the zones in view.
    world.floorCamera = &CameraRig(scene, "FloorCamera", 10, {0, 10.2f, -9.6f}, {0, 0.2f, 0.9f});
    // Ride: further back and looking up the shaft, so every road where the enemies come out of
    // the walls, and their whole way down, shows below the heads-up display's top rows on 16:9
    // to 20:9 screens (the character stands a little larger than on a steeper rig).
    world.rideCamera = &CameraRig(scene, "RideCamera", 10, {0, 10.0f, -18.0f}, {0, 6.0f, 1.6f});
    auto& noise = world.rideCamera->AddComponent<engine::CameraNoise>();
    noise.positionAmplitude = {0.06f, 0.06f, 0.02f};
    noise.rotationAmplitude = {0.5f, 0.5f, 0.3f};
    noise.frequency = 9.0f;
    noise.seed = 11;
}

}  // namespace

LevelWorld BuildLevelWorld(engine::Scene& scene, const LevelLook& look, bool scenery) {
    NameLevelLayers();
    LevelWorld world;
    const WorldMaterials m = MakeMaterials(look);
    BuildCameras(scene, look, world);
    BuildLights(scene, look);

    std::array<std::shared_ptr<Mesh>, 10> digits;
    for (int d = 0; d < 10; ++d) digits[static_cast<std::size_t>(d)] = DigitMesh(d);

    GameObject& elevator = scene.CreateGameObject("Elevator");
    world.elevator = &elevator;
    BuildShaft(scene, elevator.transform(), m, scenery);
    BuildFloor(scene, elevator.transform(), m, world, digits);
    if (scenery) {
        // Guide rails up the back corners stand still: plain metal shows no motion anyway.
        auto rail = MeshFactory::Cylinder(0.1f, 40.0f, 10);
        for (float x : {-L::kHalfWidth + 0.05f, L::kHalfWidth - 0.05f})
            Prop(scene, "GuideRail", nullptr, rail, m.metal, {x, 16.0f, L::kFarZ + 0.05f});
    }
    world.elevatorAnimator = &elevator.AddComponent<engine::Animator>(LevelAnimations::Elevator());
    BuildRoads(scene, world);
    world.gems = &scene.CreateGameObject("GemsP").transform();

    GameObject& overlay = scene.CreateGameObject("WorldLabels");
    overlay.SetLayer(LevelLayers::kUi);
    overlay.AddComponent<engine::RectTransform>();
    auto& scaler = overlay.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({UiKit::kReferenceWidth, UiKit::kReferenceHeight});
    scaler.matchWidthOrHeight = 0.5f;
    world.overlay = &overlay;

    world.startGauge = &PinnedGauge(scene, world, "StartGauge", world.startZone->transform(), {0, 0.2f, 1.05f},
                                    {250, 44}, "START", look.accent);
    world.shopGauge = &PinnedGauge(scene, world, "ShopGauge", world.shopZone->transform(), {0, 0.2f, 1.15f}, {250, 44},
                                   "SHOP", Color{1.0f, 0.80f, 0.22f, 1});
    for (auto [zone, gauge] :
         {std::pair{world.startZone, world.startGauge}, std::pair{world.shopZone, world.shopGauge}}) {
        auto* pad = zone->GetComponent<ZonePad>();
        pad->gauge = engine::Ref<engine::Slider>(gauge);
        if (engine::RectTransform* fill = gauge->fillRect())
            pad->gaugeFill = engine::Ref<engine::Image>(fill->gameObject().GetComponent<engine::Image>());
    }
    return world;
}

GameObject& PinnedLabel(engine::Scene& scene, LevelWorld& world, const char* name, Transform& target,
                        glm::vec3 worldOffset, glm::vec2 size) {
    GameObject& label = scene.CreateGameObject(name, &world.overlay->transform());
    label.SetLayer(LevelLayers::kUi);
    UiKit::Place(label, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-1000, -1000}, size);
    auto& anchor = label.AddComponent<WorldAnchor>();
    anchor.target = engine::Ref<Transform>(&target);
    anchor.worldOffset = worldOffset;
    anchor.camera = engine::Ref<engine::Camera>(world.camera);
    return label;
}

engine::Slider& PinnedGauge(engine::Scene& scene, LevelWorld& world, const char* name, Transform& target,
                            glm::vec3 worldOffset, glm::vec2 size, const char* caption, Color fillColor) {
    GameObject& root = PinnedLabel(scene, world, name, target, worldOffset, size);
    engine::Image& back = root.AddComponent<engine::Image>(engine::SpriteRef("rounded_rect"));
    back.color = Color{0.04f, 0.05f, 0.09f, 0.85f};
    back.type = engine::Image::Type::Sliced;
    back.raycastTarget = false;
    GameObject& area = UiKit::Element(root.transform(), "FillArea");
    UiKit::Fill(area, 6, 6, 6, 6);
    GameObject& fill = UiKit::Element(area.transform(), "Fill");
    engine::Image& fillImage = fill.AddComponent<engine::Image>(engine::SpriteRef("rounded_rect"));
    fillImage.color = fillColor;
    fillImage.type = engine::Image::Type::Sliced;
    fillImage.raycastTarget = false;
    engine::Text& label = UiKit::Label(root.transform(), "Caption", caption, 30);
    UiKit::Fill(label.gameObject());
    auto& slider = root.AddComponent<engine::Slider>();
    slider.interactable = false;  // a gauge, not a control
    slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
    fill.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});  // the anchors alone size it
    slider.SetValueWithoutNotify(0);
    return slider;
}

void FinishWorldOverlay(LevelWorld& world) {
    if (!world.overlay) return;
    auto& canvas = world.overlay->AddComponent<engine::Canvas>();
    canvas.sortingOrder = -1;  // under the heads-up display's panels
    for (WorldAnchor* anchor : world.overlay->GetComponentsInChildren<WorldAnchor>(true))
        anchor->canvas = engine::Ref<engine::Canvas>(&canvas);
}

}  // namespace game::scenes
