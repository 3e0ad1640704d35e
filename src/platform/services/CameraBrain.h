#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/CameraPose.h"

namespace engine {

class VirtualCamera;

// Sits on the main camera object and moves it to the live virtual camera every LateUpdate
// (after gameplay has moved the follow targets). When the live shot changes it blends position
// and rotation from the old shot to the new one over `defaultBlendSeconds` with an ease-in-out
// curve; the very first live shot, and a blend time of 0, cut at once. If the old shot is
// switched off during the blend, the blend starts from where the camera was at the switch; a
// switch during a blend starts the new blend from the pose the camera has then.
//
// Time: the frame's scaled time step, so blends and damping stop while the game is paused;
// set ignoreTimeScale to run them on real time instead.
class CameraBrain : public Behaviour {
public:
    float defaultBlendSeconds = 0.5f;
    bool ignoreTimeScale = false;

    // The live virtual camera as of the last LateUpdate, or nullptr.
    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    // Linear progress of the blend in progress, 0..1 (1 when not blending).
    float blendProgress() const;
    // The pose this brain gave its camera in the last LateUpdate.
    const CameraPose& outputPose() const { return output_; }

    void LateUpdate() override;

private:
    void UpdateShots(float deltaSeconds);
    void SwitchTo(VirtualCamera* next);
    CameraPose BlendedPose(const VirtualCamera& to);

    Ref<VirtualCamera> live_;
    // The outgoing shot, while it stays active and the blend was not interrupted.
    Ref<VirtualCamera> blendFrom_;
    CameraPose blendFromPose_;
    CameraPose output_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool blending_ = false;
    bool hasOutput_ = false;  // output_ holds a pose shown since the last gap without shots
};

}  // namespace engine
