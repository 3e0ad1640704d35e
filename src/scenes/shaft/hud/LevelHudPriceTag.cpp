#include "scenes/shaft/hud/LevelHudPriceTag.h"

#include "level/InGameUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::scenes {

void LevelHudPriceTag::LateUpdate() {
    const engine::Text* label = price.get();
    engine::GameObject* mark = coin.get();
    if (!label || !mark) return;
    // "FREE" and a maxed entry's "MAX" are no amounts of coins.
    const bool free = label->text() == "FREE" || label->text() == InGameUI::kMaxedPriceText;
    if (mark->activeSelf() == !free) return;
    mark->SetActive(!free);
    // A free price sits in the middle of the button; a paid one makes room for the coin.
    if (auto* rect = label->gameObject().GetComponent<engine::RectTransform>()) rect->Stretch(free ? 8 : 56, 4, 8, 4);
}

}  // namespace game::scenes
