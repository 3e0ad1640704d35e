#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// Scene 0, the Armory: currency counters, the stats shop, the card collection with packs and
// equip slots, and a training dummy to tap for diamonds.
void BuildArmoryScene(engine::Scene& scene);

}  // namespace game::scenes
