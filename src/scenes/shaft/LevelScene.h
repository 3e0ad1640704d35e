#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// Build indices of the level scenes: one shaft design in three looks (LevelLook).
constexpr int kFirstLevelScene = 1;
constexpr int kLevelSceneCount = 3;  // InGameUI::levelCountOfGame

// What a level scene may be built without, or with smaller: the game builds everything; a scene
// that needs less (a test of the level driver or of the character) names what it leaves out.
struct LevelSceneParts {
    bool scenery = true;    // the shaft's walls, lamps, beams and rails (BuildLevelWorld)
    bool tutorial = true;   // the floor's guide line and its steps
    bool gun = true;        // the character's gun with the projectile pool and its effects
    bool prewarm = true;    // the ride's gem pickups and shot effects made before the first ride
    int enemyPoolSize = 0;  // regular enemies the pool holds; 0: the largest authored wave and spares
    int bossPoolSize = 0;   // 0: LevelEnemies::kBossPoolSize
};

// Builds level scene `sceneIndex` (1 to 3): the shaft, the elevator floor with its zones, the
// enemies' pools, the character, the projectiles, the tables, and the heads-up display through
// BuildLevelHud. Any other index builds scene 1 with a warning.
void BuildLevelScene(engine::Scene& scene, int sceneIndex, const LevelSceneParts& parts = {});

// Registers scenes 1 to 3 with the scene manager; SceneRegistry calls it.
void RegisterLevelScenes();

}  // namespace game::scenes
