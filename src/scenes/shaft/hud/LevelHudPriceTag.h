#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game::scenes {

// A buy button's coin mark, shown beside a price and hidden when the price reads "FREE" (the
// level driver writes the text; this only follows it); likewise for a maxed entry's "MAX".
// Allocation-free.
class LevelHudPriceTag : public engine::Behaviour {
public:
    engine::Ref<engine::Text> price;
    engine::Ref<engine::GameObject> coin;

    void LateUpdate() override;
};

}  // namespace game::scenes
