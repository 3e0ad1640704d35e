#pragma once

#include "platform/core/Component.h"

namespace Tavik::Helpers {

// Switches a behaviour's enabled flag after `delay` seconds of real time (the game's time scale
// does not matter), on a timed routine of `owner`. Returns at once. Nothing happens if `c` is
// destroyed first, or if `owner` is deactivated or destroyed before the delay runs out (the
// routine ends with its owner).
class BehaviourExtensions {
public:
    static void SetEnabledDelayed(engine::Behaviour& c, bool value, engine::Component& owner, float delay);
};

}  // namespace Tavik::Helpers
