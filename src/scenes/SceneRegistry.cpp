#include "scenes/SceneRegistry.h"

#include "platform/app/SceneManager.h"
#include "scenes/ArmoryScene.h"
#include "scenes/GameSounds.h"
#include "scenes/GameSprites.h"
#include "scenes/MasterVolume.h"
#include "scenes/ShowcaseScene.h"

namespace game {

void RegisterScenes() {
    // The game's art and sounds join the engine before any scene draws or plays.
    scenes::GameSprites::Register();
    scenes::GameSounds::Register();
    scenes::MasterVolume::ApplySaved();  // the saved state is open by now
    // Scene 0 is the Armory screen, scenes 1 to 3 the levels; each registers here when it lands.
    engine::SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
    ShowcaseScene::Register();
}

// The game's first screen once it exists; until then the engine showcase.
int DefaultSceneIndex() { return engine::SceneManager::HasScene(0) ? 0 : ShowcaseScene::kBuildIndex; }

}  // namespace game
