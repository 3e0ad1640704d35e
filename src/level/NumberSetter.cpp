/*
 * Shows a number by switching digit models on and off in up to three child slots. NumberSet picks
 * a layout by the size of the value, places the slots and lets ShowDigit leave one model active in
 * each. The slots are taken from the children once, in Start or on the first NumberSet.
 */
#include "level/NumberSetter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

void NumberSetter::Start() { TakeSlots(); }

void NumberSetter::TakeSlots() {
    engine::Transform& self = transform();
    if (self.childCount() < 3) {
        engine::Log::Warning("NumberSetter '" + name() + "' needs three digit slots as children; it has " +
                             std::to_string(self.childCount()));
    }
    first = self.childCount() > 0 ? self.GetChild(0) : nullptr;
    middle = self.childCount() > 1 ? self.GetChild(1) : nullptr;
    last = self.childCount() > 2 ? self.GetChild(2) : nullptr;
}

void NumberSetter::ShowDigit(engine::Transform& slot, int digit) {
    for (int i = 0; i < slot.childCount(); ++i) slot.GetChild(i)->gameObject().SetActive(i == digit);
}

void NumberSetter::NumberSet(int value) {
    if (!first) TakeSlots();
    if (!first) return;
    first->gameObject().SetActive(true);
    // Negative values land here too; no child has such an index, so the slot stays blank.
    if (value <= 9) {
        if (middle) middle->gameObject().SetActive(false);
        if (last) last->gameObject().SetActive(false);
        ShowDigit(*first, value);
        return;
    }
    if (!middle) return;
    if (value <= 99) {
        first->SetLocalPosition({kTwoDigitFirstX, 0, 0});
        middle->gameObject().SetActive(true);
        middle->SetLocalPosition({kTwoDigitMiddleX, 0, 0});
        if (last) last->gameObject().SetActive(false);
        ShowDigit(*middle, value / 10);
        ShowDigit(*first, value % 10);
        return;
    }
    if (!last) return;
    first->SetLocalPosition({kThreeDigitFirstX, 0, 0});
    middle->gameObject().SetActive(true);
    middle->SetLocalPosition({kThreeDigitMiddleX, 0, 0});
    last->gameObject().SetActive(true);
    last->SetLocalPosition({kThreeDigitLastX, 0, 0});
    // The slots run from units to hundreds: 274 puts 274 / 100 = 2 in last, 74 / 10 = 7 in middle
    // and 274 % 10 = 4 in first.
    ShowDigit(*last, value / 100);
    ShowDigit(*middle, (value % 100) / 10);
    ShowDigit(*first, value % 10);
}

}  // namespace game
