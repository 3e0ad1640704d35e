#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {
class InGameUI;
}

namespace game::scenes {

// The reward of a cleared ride: when the ride's last wave falls, a banner says which floor was
// reached and how many coins the ride paid, for kShowSeconds of real time (a level-up's slow
// motion does not stretch it). Reads the game's state and changes none of it.
class FloorClearedBanner : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.5f;

    engine::Ref<InGameUI> ui;
    engine::Ref<engine::GameObject> banner;  // hidden until a ride is cleared
    engine::Ref<engine::Text> title;         // "FLOOR n CLEARED!"
    engine::Ref<engine::Text> coins;         // "+c"

    void Start() override;
    void LateUpdate() override;

private:
    void Show();

    bool fighting_ = false;
    std::int64_t coinsAtRideStart_ = 0;
    float shownAt_ = -1;  // real seconds, -1 while hidden
};

}  // namespace game::scenes
