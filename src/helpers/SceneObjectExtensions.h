#pragma once

#include "platform/core/Component.h"

namespace Tavik::Helpers {

// Switches an object's active flag after `delay` seconds of real time, on a timed routine of
// `owner`; see BehaviourExtensions for when nothing happens.
class SceneObjectExtensions {
public:
    static void SetActive(engine::GameObject& c, bool value, engine::Component& owner, float delay);
};

}  // namespace Tavik::Helpers
