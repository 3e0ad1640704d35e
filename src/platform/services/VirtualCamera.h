#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/services/CameraPose.h"

namespace engine {

class CameraNoise;

// One shot of the camera rig: where the camera would stand and look if this shot were live. The
// scene holds a few (floor camera, ride camera); the enabled, active one with the highest
// `priority` is live, and the CameraBrain on the main camera moves the real camera to it, blending
// when the live shot changes. Activating one shot object and deactivating the others switches
// the camera.
//
// Position: the `follow` target's position plus `followOffset` (world axes, or the target's own
// axes with offsetInFollowSpace), else this object's own position. Rotation: looking at the
// `lookAt` target plus `lookAtOffset`, else `fixedEulerAngles` with useFixedRotation, else this
// object's own rotation. The result (without noise) is written to this object's transform, so the
// shot can be seen and read like any object. A CameraNoise on the same object shakes the result.
class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f, 0.0f, 0.0f};
    bool offsetInFollowSpace = false;
    Ref<Transform> lookAt;
    glm::vec3 lookAtOffset{0.0f, 0.0f, 0.0f};
    // Seconds to close about 99% of a gap to the wanted position / rotation; 0 follows rigidly.
    float positionDamping = 0.0f;
    float rotationDamping = 0.0f;
    bool useFixedRotation = false;
    glm::vec3 fixedEulerAngles{0.0f, 0.0f, 0.0f};

    // The noise component on this object, or nullptr: what the camera shake drives.
    CameraNoise* GetNoise() const;

    // Brings the shot up to date for this frame: follow, look, damping, noise. Called by the
    // brain once per frame with its time step (seconds); later calls in the same frame do
    // nothing. The first update after the shot is enabled places it without damping.
    void UpdateCameraState(float deltaSeconds);
    // The pose with noise (what the camera shows) and without it, as of the last update.
    const CameraPose& state() const { return state_; }
    const CameraPose& rawState() const { return raw_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 WantedPosition() const;
    glm::quat WantedRotation(glm::vec3 position) const;
    void ApplyNoise(float deltaSeconds);

    CameraPose raw_;
    CameraPose state_;
    bool hasState_ = false;
    std::int64_t updatedFrame_ = -1;
};

}  // namespace engine
