#include "scenes/SceneRegistry.h"

#include <string>

#include "level/SaveLoadManager.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"
#include "scenes/armory/ArmoryScene.h"
#include "scenes/content/GameSounds.h"
#include "scenes/content/GameSprites.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/showcase/ShowcaseScene.h"

namespace game {

void RegisterScenes() {
    // The game's art and sounds join the engine before any scene draws or plays.
    scenes::GameSprites::Register();
    scenes::GameSounds::Register();
    // Scene 0 is the Armory screen, scenes 1 to 3 the levels.
    engine::SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
    game::scenes::RegisterLevelScenes();
    ShowcaseScene::Register();
}

int LaunchSceneIndex() {
    const int saved = SaveLoadManager::GetLastPlayedLevel();
    const int last = game::scenes::kFirstLevelScene + game::scenes::kLevelSceneCount - 1;
    if (saved >= game::scenes::kFirstLevelScene && saved <= last) return saved;
    engine::Log::Warning("Saved level scene " + std::to_string(saved) + " is not a level scene (" +
                         std::to_string(game::scenes::kFirstLevelScene) + " to " + std::to_string(last) +
                         "); opening scene " + std::to_string(game::scenes::kFirstLevelScene) + ".");
    // Written back, or the level driver would try to reopen the missing scene at every start.
    SaveLoadManager::SetLastPlayedLevel(game::scenes::kFirstLevelScene);
    return game::scenes::kFirstLevelScene;
}

int DefaultSceneIndex() { return LaunchSceneIndex(); }

}  // namespace game
