#pragma once

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardStatType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace Tavik::Cards {

class CardsHandler;

// The one card detail panel: stats, level, copies, and Enhance, Equip and Unequip. Opens from
// a tile or a slot; does not open while an equip choice is open.
class CardPanel : public engine::Behaviour {
public:
    // One stat row of the panel.
    struct Stat {
        CardStatType type = CardStatType::damage;
        engine::Ref<engine::Text> valueText;
        engine::Ref<engine::GameObject> rowObject;
        bool isUsingUnitText = false;  // "1.5K" instead of "1500.0"

        void Hide() const;
        // Shown with the card's value when the card has every bit of `type`.
        void Set(const Card& card) const;
    };

    std::vector<Stat> stats;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::GameObject>> iconBGs;  // one per rarity
    std::vector<engine::Ref<engine::GameObject>> nameBGs;  // one per rarity
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::GameObject> unequipButton;
    engine::Ref<engine::Button> enhanceButton;
    engine::Ref<engine::Animator> anim;  // triggers "show", "hide"
    engine::Ref<engine::Text> upgradeCardCountText;
    engine::Ref<engine::Slider> upgradeCardSlider;
    engine::Ref<engine::GameObject> upgradeFullHolder;
    engine::Ref<engine::GameObject> upgradeNormalHolder;
    engine::Ref<engine::GameObject> upgradeHolder;
    engine::Ref<engine::GameObject> frame;  // the panel's root; shown while open or closing
    engine::Ref<engine::ParticleSystem> upgradeFX;
    // Shown instead of Enhance and Equip while the card is not owned: how to get it.
    engine::Ref<engine::GameObject> notOwnedHint;
    engine::Ref<engine::Text> notOwnedText;

    // The scene's panel; with none registered, the first active one in the active scene.
    static CardPanel* GetInstance();

    bool IsActive() const { return isActive; }
    const CardPtr& card() const { return _card; }

    // Nothing for a null card or while an equip choice is open.
    void ShowPanel(const CardPtr& card, CardsHandler& cardsHandler);
    void UpdateUI();
    // What the panel of a card not owned yet says: where it comes from and how likely.
    static std::string NotOwnedText(const Card& card);
    void Enhance();
    void Equip();
    void Unequip();
    void CloseButton();
    void Close();

    void Awake() override;
    // Esc closes an open panel, as the close button does (desktop players reach for it).
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine SetPanelActiveEnum(bool value);
    void StartClosing();
    void ShowRarity(int rarityIndex);
    void UpdateCopies(int copies, int needed);

    CardPtr _card;
    engine::Ref<CardsHandler> _cardsHandler;
    bool isActive = false;
};

}  // namespace Tavik::Cards
