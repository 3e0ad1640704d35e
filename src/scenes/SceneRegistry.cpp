#include "scenes/SceneRegistry.h"

#include "platform/app/SceneManager.h"
#include "scenes/ArmoryScene.h"

namespace game {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
    // Scene 0 is the Armory screen, scenes 1 to 3 the levels; each registers here when it lands.
}

int DefaultSceneIndex() { return 0; }

}  // namespace game
