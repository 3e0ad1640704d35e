/*
 * On Start, passes SaveLoadManager's fake level to the NumberSetter on the same object, if there
 * is one.
 */
#include "scenes/shaft/LevelNumberAtStart.h"

#include "level/NumberSetter.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"

namespace game::scenes {

void LevelNumberAtStart::Start() {
    if (auto* number = gameObject().GetComponent<NumberSetter>()) number->NumberSet(SaveLoadManager::GetFakeLevel());
}

}  // namespace game::scenes
