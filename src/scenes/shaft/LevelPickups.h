#pragma once

#include "platform/core/Prefab.h"

namespace game::scenes {

// The pickups of the level scenes. A busy ride leaves a few hundred gems on the floor until it
// ends (five a kill), so the level gem is smaller and lighter to simulate than the Armory's
// pickup: a small stone with a small box, its spin damped so a pile settles and sleeps.
class LevelPickups {
public:
    // Layout the ledger expects: a Rigidbody on the root; the child "Body" tagged "Collectable"
    // with the mesh and the BoxCollider, on the pickup layer.
    static engine::Prefab GemTemplate();
};

}  // namespace game::scenes
