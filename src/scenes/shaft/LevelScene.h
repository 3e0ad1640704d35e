#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// Build indices of the level scenes: one shaft design in three looks (LevelLook).
constexpr int kFirstLevelScene = 1;
constexpr int kLevelSceneCount = 3;  // InGameUI::levelCountOfGame

// Builds level scene `sceneIndex` (1 to 3): the shaft, the elevator floor with its zones, the
// enemies' pools, the character, the projectiles, the tables, and the heads-up display through
// BuildLevelHud. Any other index builds scene 1 with a warning.
void BuildLevelScene(engine::Scene& scene, int sceneIndex);

// Registers scenes 1 to 3 with the scene manager; SceneRegistry calls it.
void RegisterLevelScenes();

}  // namespace game::scenes
