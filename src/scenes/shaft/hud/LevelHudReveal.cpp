#include "scenes/shaft/hud/LevelHudReveal.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game::scenes {

void LevelHudReveal::OnEnable() {
    elapsed_ = 0;
    transform().SetLocalScale({1, 1, 1});
}

void LevelHudReveal::Update() {
    // A scene change already under way ("on") owns the circle from now on.
    if (const auto* anim = GetComponent<engine::Animator>(); anim && anim->GetBool("on")) {
        SetEnabled(false);
        return;
    }
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float t = std::clamp(elapsed_ / kSeconds, 0.0f, 1.0f);
    const float s = 1.0f - t * t * (3 - 2 * t);  // ease in and out
    transform().SetLocalScale({s, s, 1});
    if (t >= 1) SetEnabled(false);
}

}  // namespace game::scenes
