/*
 * Three local functions each fill a LevelLook with one shaft's colours, lights and fog, and
 * LevelLookFor returns the one that belongs to a scene index. Each function starts from the
 * struct's defaults, so a field it does not assign keeps the header's value. All three looks are
 * built together on the first lookup and then shared as const objects.
 */
#include "scenes/shaft/LevelLook.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::TextureKind;

// Scene 1: a steel service shaft, cool blue light, yellow hazard trim. The first look a new
// player meets, so it is the brightest and clearest.
LevelLook SteelShaft() {
    LevelLook look;
    look.sceneIndex = 1;
    look.name = "SteelShaft";
    look.shaftTitle = "STEEL SHAFT";
    look.wall = {0.44f, 0.49f, 0.60f, 1};
    look.wallPatternA = {1, 1, 1, 1};
    look.wallPatternB = {0.74f, 0.77f, 0.84f, 1};
    look.wallPattern = TextureKind::Checker;
    look.wallPatternCount = 4;  // riveted plates
    look.floorA = {0.66f, 0.69f, 0.75f, 1};
    look.floorB = {0.50f, 0.53f, 0.60f, 1};
    look.trim = {1.0f, 0.76f, 0.08f, 1};
    look.trimDark = {0.10f, 0.10f, 0.12f, 1};
    look.metal = {0.58f, 0.62f, 0.70f, 1};
    look.sunColor = {0.95f, 0.97f, 1.0f, 1};
    // The sun's angles are not set here, so this shaft keeps the header's pitch of 58 and yaw of
    // -30 degrees; the other two change only the yaw.
    look.sunIntensity = 0.8f;
    look.lampColor = {0.70f, 0.85f, 1.0f, 1};
    look.lampGlow = {0.80f, 0.92f, 1.0f, 1};
    look.lampIntensity = 1.3f;
    look.ambient = {0.38f, 0.42f, 0.54f, 1};
    look.fog = {0.07f, 0.10f, 0.18f, 1};
    look.fogStart = 16;
    look.fogEnd = 48;
    look.heightFogStart = 10;  // above the roads: enemies come out of clear air
    look.heightFogFalloff = 12;
    look.accent = {1.0f, 0.62f, 0.10f, 1};
    look.accentAlt = {0.26f, 0.59f, 0.99f, 1};
    look.hudPanel = {0.06f, 0.08f, 0.15f, 0.84f};
    return look;
}

// Scene 2: a rust-red mine shaft lit by warm sodium lamps, striped timber-like walls.
LevelLook RustMine() {
    LevelLook look;
    look.sceneIndex = 2;
    look.name = "RustMine";
    look.shaftTitle = "RUST MINE";
    look.wall = {0.56f, 0.36f, 0.26f, 1};
    look.wallPatternA = {1, 1, 1, 1};
    look.wallPatternB = {0.72f, 0.62f, 0.56f, 1};
    look.wallPattern = TextureKind::Stripes;
    look.wallPatternCount = 5;
    // With 5 stripes a stripe is 0.2 of the wall tile: 0.124 of the tile in colour A and 0.076 in
    // colour B.
    look.wallPatternRatio = 0.62f;
    look.wallPatternVertical = true;  // horizontal planks
    look.floorA = {0.62f, 0.50f, 0.40f, 1};
    look.floorB = {0.47f, 0.37f, 0.30f, 1};
    look.trim = {0.96f, 0.86f, 0.30f, 1};
    look.trimDark = {0.22f, 0.12f, 0.08f, 1};
    look.metal = {0.45f, 0.40f, 0.38f, 1};
    look.sunColor = {1.0f, 0.88f, 0.72f, 1};
    look.sunIntensity = 0.7f;
    look.sunYaw = 25;
    look.lampColor = {1.0f, 0.66f, 0.30f, 1};
    look.lampGlow = {1.0f, 0.75f, 0.40f, 1};
    look.lampIntensity = 1.4f;
    look.ambient = {0.44f, 0.34f, 0.30f, 1};
    look.fog = {0.16f, 0.08f, 0.06f, 1};
    look.fogStart = 13;
    look.fogEnd = 42;
    look.heightFogStart = 9.5f;
    look.heightFogFalloff = 10;
    look.accent = {1.0f, 0.45f, 0.16f, 1};
    look.accentAlt = {1.0f, 0.82f, 0.25f, 1};
    look.hudPanel = {0.14f, 0.07f, 0.05f, 0.84f};
    return look;
}

// Scene 3: a toxic green reactor shaft, teal noise walls, violet trim, thick low fog.
LevelLook ReactorCore() {
    LevelLook look;
    look.sceneIndex = 3;
    look.name = "ReactorCore";
    look.shaftTitle = "REACTOR CORE";
    look.wall = {0.32f, 0.56f, 0.54f, 1};
    look.wallPatternA = {1, 1, 1, 1};
    look.wallPatternB = {0.58f, 0.72f, 0.70f, 1};
    look.wallPattern = TextureKind::Stripes;  // ribbed reactor lining
    look.wallPatternCount = 6;
    // Below one half the darker colour B takes the wider part of each stripe, 60% here against 38%
    // in the rust mine.
    look.wallPatternRatio = 0.4f;
    look.floorA = {0.46f, 0.46f, 0.56f, 1};  // slate, so the green gems stand out
    look.floorB = {0.32f, 0.32f, 0.41f, 1};
    look.trim = {0.60f, 1.0f, 0.35f, 1};
    look.trimDark = {0.10f, 0.14f, 0.12f, 1};
    look.metal = {0.42f, 0.48f, 0.50f, 1};
    look.sunColor = {0.85f, 1.0f, 0.92f, 1};
    look.sunIntensity = 0.65f;
    look.sunYaw = 10;
    look.lampColor = {0.45f, 1.0f, 0.60f, 1};
    look.lampGlow = {0.60f, 1.0f, 0.70f, 1};
    look.lampIntensity = 1.5f;
    look.ambient = {0.28f, 0.42f, 0.40f, 1};
    look.fog = {0.03f, 0.12f, 0.10f, 1};
    // Distance fog closes in from scene to scene: 16 to 48 metres in the first, 13 to 42 in the
    // second, 12 to 40 here.
    look.fogStart = 12;
    look.fogEnd = 40;
    look.heightFogStart = 9.0f;
    look.heightFogFalloff = 9;
    look.accent = {0.55f, 1.0f, 0.30f, 1};
    look.accentAlt = {0.80f, 0.45f, 1.0f, 1};
    look.hudPanel = {0.03f, 0.11f, 0.10f, 0.84f};
    return look;
}

}  // namespace

// The reference stays valid until the program ends, because it points into a static array.
const LevelLook& LevelLookFor(int sceneIndex) {
    // The order here is what links a look to its scene: the lookup goes by position and does not
    // read the sceneIndex field, so the two must be kept in step.
    static const std::array<LevelLook, 3> looks = {SteelShaft(), RustMine(), ReactorCore()};
    // The check comes before the cast below, where index 0 would otherwise turn into a huge
    // unsigned subscript.
    if (sceneIndex < 1 || sceneIndex > static_cast<int>(looks.size())) {
        engine::Log::Warning("LevelLookFor: no look for scene " + std::to_string(sceneIndex) + "; using scene 1's");
        return looks[0];
    }
    // Scene indices start at 1 and array slots at 0, so scene 3 reads looks[2].
    return looks[static_cast<std::size_t>(sceneIndex - 1)];
}

}  // namespace game::scenes
