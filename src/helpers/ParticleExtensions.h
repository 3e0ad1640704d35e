#pragma once

#include "platform/core/Color.h"

namespace engine {
class ParticleSystem;
}

namespace Tavik::Helpers {

class ParticleExtensions {
public:
    // Sets the effect's start colour to the constant `c`.
    static void ChangeColor(engine::ParticleSystem& particles, engine::Color c);
};

}  // namespace Tavik::Helpers
