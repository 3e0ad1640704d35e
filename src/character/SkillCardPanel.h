#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class InGameUI;

// The level-up skill panel: draws three distinct cards among the skills below level 5, and
// applies the one the player taps through the level driver. One level-up gives one skill: once
// a card is taken the other cards stop taking clicks until the panel closes.
class SkillCardPanel : public engine::Behaviour {
public:
    static constexpr int kCardsPerDraw = 3;
    static constexpr int kMaxSkillLevel = 5;
    static constexpr float kTakeDelaySeconds = 0.5f;  // real time: the game is frozen

    // One skill slot's card, configured in the scene (index = skill slot).
    struct Card {
        std::string title;
        std::string explanation;  // replaced on screen for cards 0 and 1
        bool fromWorld = false;   // a world skill (the blades)
        bool passive = false;     // only raises a level; nothing is activated
        int specialID = 0;        // gun skill or world skill index the card activates
        bool selected = false;    // taken
        bool spawned = false;     // on the panel in the current draw

        void SetSelected(bool value) { selected = value; }
        void SetSpawned(bool value) { spawned = value; }
    };

    std::vector<Card> skill_Cards;               // ten cards, one per skill slot
    engine::Ref<engine::GameObject> cardParent;  // card views are placed as its children
    engine::Prefab cardTemplate;                 // one card view with a SkillCardController
    engine::Ref<InGameUI> gameUI;
    engine::Ref<SkillCardPanel> cardSpawner;  // this panel, handed to each card view
    int giftMoney = 0;
    bool getComponents = false;               // references taken

    // Places three distinct cards whose slot is below level 5, in the order drawn. The level
    // driver calls it only when at least three slots qualify; with fewer it logs and places
    // what there is instead of drawing for ever.
    void SpawnCards();
    // Waits 0.5 s of real time, applies card `Index` through the level driver, closes.
    engine::Routine ClickedCard(int Index);
    // Destroys every card view and hands control back to the level driver.
    void ClosePanel();
    void GiftMoneyCalculate() {}

    // A card view asks before it takes its card: true for the first card of a draw, false for
    // every later one until the panel closes (the other views' buttons are made inert too).
    bool TryTakeCard();
    bool cardTaken() const { return cardTaken_; }

    void Start() override;

private:
    void TakeReferences();
    int EligibleCount() const;
    int SkillLevel(int slot) const;  // 5 (not offered) for a slot the driver lacks

    bool cardTaken_ = false;
};

}  // namespace game
