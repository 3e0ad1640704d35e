#pragma once

#include "platform/core/Color.h"
#include "platform/render/textures/TextureDesc.h"

namespace game::scenes {

// The look of one level scene: the three shafts share one design and differ only in this.
// The world builder paints the shaft with it; the heads-up display may tint its panels and
// bars with the accent colours so the screen belongs to the shaft it sits over.
struct LevelLook {
    int sceneIndex = 1;           // build index, 1 to 3
    const char* name = "";        // shown nowhere; names the look in logs and tests
    const char* shaftTitle = "";  // the shaft's name for a caption ("RUST MINE")

    // Shaft walls: base colour and the two colours of the procedural wall pattern.
    engine::Color wall{0.42f, 0.46f, 0.56f, 1};
    engine::Color wallPatternA{1, 1, 1, 1};
    engine::Color wallPatternB{0.7f, 0.7f, 0.7f, 1};
    engine::TextureKind wallPattern = engine::TextureKind::Noise;
    int wallPatternCount = 6;       // stripes / cells across one wall tile
    float wallPatternRatio = 0.5f;  // share of colour A in a stripe
    bool wallPatternVertical = false;

    // Elevator floor (checker) and its trim.
    engine::Color floorA{0.62f, 0.65f, 0.70f, 1};
    engine::Color floorB{0.48f, 0.51f, 0.57f, 1};
    engine::Color trim{1.0f, 0.76f, 0.08f, 1};  // hazard stripes, storey bands
    engine::Color trimDark{0.10f, 0.10f, 0.12f, 1};
    engine::Color metal{0.55f, 0.58f, 0.64f, 1};  // rails, posts, the elevator frame

    // Lights. The sun is directional (Euler angles in degrees); the shaft lamps are point lights
    // on the walls that stream past during a ride.
    engine::Color sunColor{1.0f, 0.95f, 0.88f, 1};
    float sunIntensity = 0.75f;
    float sunPitch = 58, sunYaw = -30;  // degrees
    engine::Color lampColor{1.0f, 0.78f, 0.45f, 1};
    float lampIntensity = 1.2f;
    engine::Color lampGlow{1.0f, 0.85f, 0.55f, 1};  // the lamp's unlit bulb
    engine::Color ambient{0.34f, 0.38f, 0.50f, 1};

    // Fog: distance fog plus height fog that swallows the top of the shaft.
    engine::Color fog{0.07f, 0.10f, 0.17f, 1};        // also the camera's clear colour
    float fogStart = 14, fogEnd = 45;                 // metres from the camera
    float heightFogStart = 3, heightFogFalloff = 10;  // metres, world y

    // Accents: the main accent (zones, digits, captions) and a second one for highlights; the
    // heads-up display's panel tint.
    engine::Color accent{1.0f, 0.62f, 0.10f, 1};
    engine::Color accentAlt{0.26f, 0.59f, 0.99f, 1};
    engine::Color hudPanel{0.06f, 0.08f, 0.14f, 0.82f};
};

// The look of level scene `sceneIndex` (1 to 3). Any other index gets scene 1's look with a
// warning in the log, so a bad index still builds a playable shaft.
const LevelLook& LevelLookFor(int sceneIndex);

}  // namespace game::scenes
