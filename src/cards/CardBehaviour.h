#pragma once

#include <optional>
#include <vector>

#include "cards/Card.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Tavik::Cards {

class CardsHandler;

// One card tile: the collection makes one per database card, the reveal one per bought card.
// Shows the card's picture, rarity frame, level, lock and equipped covers and its copies bar.
class CardBehaviour : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> levelText;  // level + 1
    std::vector<engine::Ref<engine::GameObject>> rarenesses;  // one frame per CardRarity
    engine::Ref<engine::GameObject> lockCover;
    engine::Ref<engine::GameObject> equippedCover;
    engine::Ref<engine::GameObject> readyToUpgrade;
    engine::Ref<engine::GameObject> normalUpgrade;
    engine::Ref<engine::GameObject> upgradeHodler;  // copies bar and text
    std::vector<engine::Ref<engine::GameObject>> hideObjectsWhenItsBought;
    engine::Ref<engine::Slider> upgradeSlider;
    engine::Ref<engine::Text> upgradeText;
    engine::Ref<engine::Animator> anim;

    void SetCard(CardPtr card, CardsHandler& cardsHandler);
    void UpdateUI();
    void SetLocked(bool value);
    void SetRareness(CardRarity rarity);
    // A tile of the reveal: unlocked look, no level, no copies bar, no collection extras.
    void SetAsBought();
    void AddCard(int amount);
    // Opens the card panel for this tile's card; bound to the tile's button.
    void OnClicked();
    Card::SaveUnit GetSaveUnit() const;
    void Load(const std::optional<Card::SaveUnit>& saveUnit);

    const CardPtr& card() const { return _card; }

    void Start() override;

private:
    CardPtr _card;
    engine::Ref<CardsHandler> _cardsHandler;
};

}  // namespace Tavik::Cards
