#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game::scenes {

// The Armory's bottom tabs: one page visible at a time; the selected tab's button is lit.
class ArmoryTabs : public engine::Behaviour {
public:
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> buttonImage;
        engine::Ref<engine::GameObject> page;
    };
    std::vector<Tab> tabs;
    int selected = 0;

    void Select(int index);
    int selectedIndex() const { return selected; }
    void Start() override;
};

}  // namespace game::scenes
