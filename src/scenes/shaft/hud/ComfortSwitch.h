#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace game::scenes {

// One of the pause menu's comfort switches (reduced motion, battery mode): shows the saved
// setting when the scene starts and flips and saves it on a tap. Looks like the haptics switch.
class ComfortSwitch : public engine::Behaviour {
public:
    enum class Setting { ReducedMotion, BatteryMode };

    Setting setting = Setting::ReducedMotion;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> handle;

    void Start() override;
    // The switch's button: the setting flips, is saved and takes effect at once.
    void Toggle();
    bool on() const;

private:
    void Show();
};

}  // namespace game::scenes
