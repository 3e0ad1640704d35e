/*
 * Drives one on/off switch whose state lives in ComfortSettings, not in the component. The setting
 * field selects which of the two values on() reads and Toggle writes, and Show redraws the images
 * from on().
 */
#include "scenes/shaft/hud/ComfortSwitch.h"

#include "level/ComfortSettings.h"
#include "level/InGameUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/content/LevelSprites.h"

namespace game::scenes {

void ComfortSwitch::Start() { Show(); }

bool ComfortSwitch::on() const {
    return setting == Setting::ReducedMotion ? ComfortSettings::ReducedMotion() : ComfortSettings::BatteryMode();
}

void ComfortSwitch::Toggle() {
    if (setting == Setting::ReducedMotion)
        ComfortSettings::SetReducedMotion(!on());
    else
        ComfortSettings::SetBatteryMode(!on());
    // Redrawn after the write, because Show reads the setting back rather than being told the new
    // value.
    Show();
}

void ComfortSwitch::Show() {
    const bool value = on();
    if (engine::Image* f = fill.get())
        f->SetSprite(engine::SpriteRef(value ? LevelSprites::kToggleFillOn : LevelSprites::kToggleFillOff));
    // Fill and handle are independent: a missing fill still lets the handle update, and the other
    // way round.
    engine::Image* h = handle.get();
    if (!h) return;
    h->SetSprite(engine::SpriteRef(value ? LevelSprites::kToggleHandleOn : LevelSprites::kToggleHandleOff));
    // On and off mirror the handle about x = 0; its height stays the same.
    if (auto* rect = h->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({value ? InGameUI::kSwitchHandleX : -InGameUI::kSwitchHandleX, InGameUI::kSwitchHandleY});
}

}  // namespace game::scenes
