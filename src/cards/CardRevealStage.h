#pragma once

#include <vector>

#include "cards/Card.h"
#include "cards/CardRarity.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Tavik::Cards {

class CardBehaviour;
class CardsHandler;

// The large card of the bought-cards reveal. With a stage, the handler's reveal shows a pack's
// cards on it one at a time and each waits for the player: Next (a tap on the stage) goes on to
// the following card, Skip sends the rest of the pack straight to the panel's summary. A card
// shows as a large tile with its rarity's name in the rarity's colour, a glow behind it in that
// colour and its place in the pack ("3 / 10"); a first copy is marked NEW; rare ones burst.
class CardRevealStage : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> root;  // shown while cards are revealed one by one
    engine::Ref<CardBehaviour> card;       // the large tile
    engine::Ref<engine::Text> rarityText;
    engine::Ref<engine::Image> glow;  // tinted by the rarity
    engine::Ref<engine::Text> placeText;
    engine::Ref<engine::GameObject> skipButton;  // shown while more than the card on show is left
    engine::Ref<engine::Animator> anim;          // trigger "show" for every card
    engine::Ref<engine::ParticleSystem> rareFx;  // played for a card of `rareFxFrom` and rarer
    std::vector<engine::Color> rarityColors;     // by CardRarity; white where missing
    CardRarity rareFxFrom = CardRarity::Rare;

    // A reveal starts: nothing shown, taken or skipped yet.
    void Begin();
    // Shows card `place` (0-based) of a pack of `count` and waits for Next or Skip.
    void Show(const CardPtr& shown, CardsHandler& handler, int place, int count, bool isNew);
    // The one-by-one part is over: the stage goes and the panel's summary shows.
    void Hide();
    // Bound to a tap on the stage: the card on show is taken.
    void Next();
    // Bound to SKIP: the card on show and the rest of the pack are taken at once.
    void Skip();

    // A card is on show and the player has not gone on from it yet.
    bool waiting() const { return shown_ && !taken_ && !skipped_; }
    bool skipped() const { return skipped_; }

private:
    engine::Color ColorOf(CardRarity rarity) const;
    bool shown_ = false;
    bool taken_ = false;
    bool skipped_ = false;
};

}  // namespace Tavik::Cards
