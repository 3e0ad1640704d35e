#include "scenes/shaft/hud/LevelHudFloorControls.h"

#include "level/InGameUI.h"
#include "platform/core/GameObject.h"

namespace game::scenes {

bool LevelHudFloorControls::OnFloor() const {
    const InGameUI* driver = ui.get();
    if (!driver || driver->levelFinished || driver->isLoading) return false;
    // Under a modal panel the floor's controls step aside rather than peek out from behind it.
    for (const engine::Ref<engine::GameObject>* panel : {&driver->pausePanel, &driver->skillPanel})
        if (*panel && (*panel)->activeSelf()) return false;
    // The ride camera takes over the moment a ride starts (SetCamera(1)) and hands back at its
    // stop, so the floor camera is the ride's exact complement.
    if (driver->cameras.empty()) return !driver->onFight;
    const engine::GameObject* floorCamera = driver->cameras[0].get();
    return floorCamera ? floorCamera->activeSelf() : !driver->onFight;
}

void LevelHudFloorControls::LateUpdate() {
    engine::GameObject* target = controls.get();
    if (!target) return;
    const bool show = OnFloor();
    if (target->activeSelf() != show) target->SetActive(show);
}

}  // namespace game::scenes
