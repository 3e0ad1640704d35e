#pragma once

namespace engine {

// The haptic pulses the game plays: a light tick for button presses, a firm knock for hits.
enum class HapticPreset { Selection, RigidImpact };

}  // namespace engine
