#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

// The scene's look that belongs to no single object: ambient light, distance fog, height fog
// and the ground the blob shadows lie on. Put one in a scene (the first enabled one counts);
// a scene without one draws with the renderer's defaults and no fog.
class RenderSettings : public Behaviour {
public:
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};

    bool fog = false;
    Color fogColor{0.5f, 0.6f, 0.7f, 1.0f};
    float fogStartDistance = 20.0f;  // metres from the camera where fog begins
    float fogEndDistance = 80.0f;    // metres from the camera where fog is full

    // Height fog (also needs `fog` on): none at heightFogStart, full heightFogFalloff metres
    // further. A positive falloff thickens upwards (a tall room seen from below); a negative one
    // thickens downwards (a pit); 0 turns height fog off.
    float heightFogStart = 0.0f;    // metres, world y
    float heightFogFalloff = 0.0f;  // metres

    // Blob shadows lie on the horizontal plane at this height (the floor under the characters;
    // a moving floor moves it). Objects higher above it cast fainter shadows.
    bool blobShadows = true;
    float shadowGroundHeight = 0.0f;  // metres, world y
    float shadowFadeHeight = 4.0f;    // metres above the ground where a shadow has faded out

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
