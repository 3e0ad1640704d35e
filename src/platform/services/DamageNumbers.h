#pragma once

#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/services/DamageNumber.h"

namespace engine {

// Floating damage numbers shown at a world position: the game spawns them, the application
// ages them once a frame, the renderer draws Active() as world-space text. They belong to the
// active scene (a DamageNumberPool system of it), so a scene change clears them. See
// DamageNumberPool for the motion and the pool. Main thread only; nothing here allocates after
// a scene's first spawn.
class DamageNumbers {
public:
    // A number for `value` at `position`, shown as `label` (the caller formats it, e.g. "1.5K";
    // cut to 15 characters). Without an active scene, or with a non-finite position or value,
    // the number is dropped with a warning. Copies the label: allocates nothing.
    static void Spawn(glm::vec3 position, float value, std::string_view label, Color color = Color::white());

    // Ages the active scene's numbers by `seconds`. Call once per frame (Tick is the same call,
    // named for the application's frame loop).
    static void Update(float seconds);
    static void Tick(float seconds) { Update(seconds); }
    // Removes every number of the active scene.
    static void Clear();

    // The live numbers of the active scene, valid until the next Spawn, Update or Clear.
    static std::span<const DamageNumber> Active();
};

}  // namespace engine
