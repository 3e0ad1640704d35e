#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A level number made of 3D digit models: three digit slots (its own children 0, 1 and 2), each
// with the models of the digits 0 to 9 as its children 0 to 9. The units digit is always shown by
// `first`; `middle` and `last` join in for two- and three-digit numbers.
class NumberSetter : public engine::Behaviour {
public:
    // Local x of the slots, in the digit models' units.
    static constexpr float kTwoDigitFirstX = -1.0f;
    static constexpr float kTwoDigitMiddleX = 1.0f;
    static constexpr float kThreeDigitFirstX = -1.5f;
    static constexpr float kThreeDigitMiddleX = 0.0f;
    static constexpr float kThreeDigitLastX = 1.5f;

    engine::Ref<engine::Transform> first;   // units
    engine::Ref<engine::Transform> middle;  // tens
    engine::Ref<engine::Transform> last;    // hundreds

    // Shows `value` (0..999; larger values show only their last three digits' slots as the
    // integer divisions give them, and a digit outside 0..9 leaves its slot blank).
    // Call after scene start (Start takes the slots); before that the slots are taken at once.
    void NumberSet(int value);

    void Start() override;

private:
    void TakeSlots();
    // Activates exactly child `digit` of `slot` (none when `digit` is outside 0..9).
    static void ShowDigit(engine::Transform& slot, int digit);
};

}  // namespace game
