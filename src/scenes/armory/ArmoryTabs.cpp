/*
 * Switches pages by index: each button's click plays a sound and calls Select, which shows one
 * page, hides the others and recolours the buttons.
 */
#include "scenes/armory/ArmoryTabs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SoundBoard.h"

namespace game::scenes {

void ArmoryTabs::Start() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (engine::Button* b = tabs[i].button.get())
            b->onClick.AddListener([this, i] {
                SoundBoard::Play("tab");
                Select(static_cast<int>(i));
            });
    }
    // Applies the preset tab through the same path as a click, but silently, so pages left active
    // in the scene are hidden at start.
    Select(selected);
}

void ArmoryTabs::Select(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        engine::Log::Warning("ArmoryTabs: there is no tab " + std::to_string(index) + ".");
        return;
    }
    // Stored only after the range check, so a bad index leaves the current tab as it was.
    selected = index;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        if (engine::GameObject* page = tabs[i].page.get()) page->SetActive(on);
        if (engine::Image* image = tabs[i].buttonImage.get()) image->color = on ? Palette::accent : Palette::panelLight;
    }
}

}  // namespace game::scenes
