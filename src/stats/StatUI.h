#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "stats/StatTypes.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {
class HoldButton;
}

namespace Tavik::Stats {

class Stat;
class StatsHandler;

// The view of one stats shop row. Its button (a Button, or else a HoldButton) is bound to Buy,
// which tells the row's StatUnit through onPurchased.
class StatUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelMaxedOut;  // shown while the stat is at its maxLevel
    // Hidden while the stat is at its maxLevel: what only makes sense with a next level to buy
    // (the "hold to buy more" hint, the arrow and the next level's effect).
    std::vector<engine::Ref<engine::GameObject>> hiddenWhenMaxed;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> levelText;  // "Level {0}"
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> from;            // effect now
    engine::Ref<engine::Text> to;              // effect after the next level
    engine::Ref<engine::Button> buyButton;     // may be absent
    engine::Ref<game::HoldButton> holdButton;  // used when buyButton is absent
    std::vector<engine::Ref<engine::ParticleSystem>> onPurchaseFXs;
    std::vector<engine::Ref<engine::Animator>> onPurchaseAnimators;  // trigger "purchase"
    engine::Event<> onPurchased;                                     // raised by Buy

    // Shows `shown`'s icon, name and description and keeps it for later refreshes. `owner`
    // holds the stat; null means the registered StatsHandler.
    void Init(const Stat& shown, StatsHandler* owner = nullptr);
    // The stat shown, or nullptr before Init or once its handler is gone.
    const Stat* stat() const;

    // Level, price, maxed-out badge, and whether the button takes presses: only when `canBuy`
    // and the ledger can pay `price` in the handler's currency.
    void UpdateUI(float price, bool canBuy);
    void SetFromToTexts(std::string_view fromText, std::string_view toText);
    // Logs "No button found." when the row has neither kind of button.
    void SetInteractable(bool interactable);
    void Buy() { onPurchased.Invoke(); }
    // Purchase effects and the animators' "purchase" trigger.
    void OnPurchasedSucceeded();

private:
    engine::Ref<StatsHandler> owner_;
    StatTypes statType_ = StatTypes::Attack;
    bool hasStat_ = false;
};

}  // namespace Tavik::Stats
