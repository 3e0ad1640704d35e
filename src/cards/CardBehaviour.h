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
    engine::Ref<engine::Text> levelText;                      // level + 1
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
    engine::Ref<engine::Text> nameText;        // the card's name; shown on the reveal's tiles
    engine::Ref<engine::Image> highlight;      // a glowing frame while the tile is marked
    engine::Ref<engine::GameObject> newBadge;  // "NEW" on a card owned for the first time

    static constexpr float kPulseHz = 1.2f;  // the highlight's breathing, real time

    void SetCard(CardPtr card, CardsHandler& cardsHandler);
    void UpdateUI();
    void SetLocked(bool value);
    void SetRareness(CardRarity rarity);
    // A tile of the reveal: unlocked look, no level, no copies bar, no collection extras.
    void SetAsBought();
    void AddCard(int amount);
    // Opens the card panel for this tile's card (and clears its mark); bound to the tile's button.
    void OnClicked();
    // Marks the tile (just revealed or equipped) until it is opened or ClearMark is called;
    // `isNew` also shows the NEW badge.
    void SetMarked(bool isNew);
    void ClearMark();
    bool isMarked() const { return marked_; }
    bool showsNewBadge() const;
    Card::SaveUnit GetSaveUnit() const;
    void Load(const std::optional<Card::SaveUnit>& saveUnit);

    const CardPtr& card() const { return _card; }

    void Start() override;
    void Update() override;

private:
    bool marked_ = false;
    float markedFor_ = 0;  // seconds, for the pulse
    CardPtr _card;
    engine::Ref<CardsHandler> _cardsHandler;
};

}  // namespace Tavik::Cards
