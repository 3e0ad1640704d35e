/*
 * Draws a random set of skill cards, lets the player take one and applies it through InGameUI.
 * SpawnCards instantiates the views and hands each one its slot and this panel. A tapped view
 * calls TryTakeCard and, if that succeeds, starts ClickedCard, which waits, activates the skill
 * and ends in ClosePanel. The cardTaken_ flag spans that sequence: a new draw or a close clears
 * it, and a successful take sets it.
 */
#include "character/SkillCardPanel.h"

#include <algorithm>
#include <string>

#include "character/SkillCardController.h"
#include "level/InGameUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace game {

void SkillCardPanel::Start() { TakeReferences(); }

void SkillCardPanel::TakeReferences() {
    // SpawnCards calls this too, so a draw requested before Start still looks up the level driver;
    // the flag keeps the scene search to one run.
    if (getComponents) return;
    gameUI = scene().FindObjectOfType<InGameUI>();
    cardSpawner = this;
    getComponents = true;
}

int SkillCardPanel::SkillLevel(int slot) const {
    const InGameUI* ui = gameUI.get();
    // Reading a missing driver or slot as maxed keeps it out of the draw: without a driver
    // EligibleCount is 0 and SpawnCards places nothing.
    if (!ui || slot < 0 || slot >= static_cast<int>(std::size(ui->characterSkillLevels))) return kMaxSkillLevel;
    return ui->characterSkillLevels[slot];
}

int SkillCardPanel::EligibleCount() const {
    int eligible = 0;
    for (int i = 0; i < static_cast<int>(skill_Cards.size()); ++i)
        if (SkillLevel(i) < kMaxSkillLevel) ++eligible;
    return eligible;
}

void SkillCardPanel::SpawnCards() {
    TakeReferences();
    cardTaken_ = false;
    for (Card& card : skill_Cards) card.SetSpawned(false);

    engine::GameObject* parent = cardParent.get();
    if (!parent || !cardTemplate.valid()) {
        engine::Log::Error("Skill card panel has no card parent or card template; no cards offered.");
        return;
    }
    // The level driver asks only with three slots below level 5; with fewer the draw below
    // would never end, so it offers what there is.
    const int eligible = EligibleCount();
    // With two slots below level 5 this gives min(3, 2) = 2, a number the loop below can reach.
    const int toPlace = std::min(kCardsPerDraw, eligible);
    if (toPlace < kCardsPerDraw)
        engine::Log::Warning("Only " + std::to_string(eligible) + " skill cards can be offered.");

    const int cardCount = static_cast<int>(skill_Cards.size());
    int placed = 0;
    while (placed < toPlace) {
        const int i = engine::Random::Range(0, cardCount);
        Card& card = skill_Cards[i];
        // A slot already placed or at the top level is thrown back and another is drawn, which
        // keeps the cards distinct.
        if (card.spawned || SkillLevel(i) >= kMaxSkillLevel) continue;
        engine::Transform& at = parent->transform();
        engine::GameObject* view = engine::Instantiate(cardTemplate, at.position(), cardTemplate.rotation(), &at);
        if (!view) return;
        if (auto* controller = view->GetComponent<SkillCardController>())
            controller->SetCard(i, card.title, card.explanation, SkillLevel(i), *cardSpawner);
        else
            engine::Log::Error("Skill card template has no SkillCardController.");
        // Marked and counted even when the controller is missing; otherwise the loop would keep
        // instantiating views without getting nearer to toPlace.
        card.SetSpawned(true);
        ++placed;
    }
}

bool SkillCardPanel::TryTakeCard() {
    if (cardTaken_) return false;
    cardTaken_ = true;
    // One level-up gives one skill: the other views stop taking taps until the panel closes.
    if (engine::GameObject* parent = cardParent.get())
        for (engine::Transform* child : parent->transform().children())
            if (auto* view = child->gameObject().GetComponent<SkillCardController>())
                if (engine::Button* button = view->controllerButton.get()) button->SetInteractable(false);
    return true;
}

engine::Routine SkillCardPanel::ClickedCard(int Index) {
    // Real time: the game is slowed or frozen while the panel is open.
    co_await engine::WaitForSecondsRealtime{kTakeDelaySeconds};
    // A bad index still closes the panel, since the other cards were made inert when this one was
    // taken.
    if (Index < 0 || Index >= static_cast<int>(skill_Cards.size())) {
        engine::Log::Error("Skill card " + std::to_string(Index) + " does not exist.");
        ClosePanel();
        co_return;
    }
    Card& card = skill_Cards[Index];
    if (InGameUI* ui = gameUI.get()) ui->ActivateSkill(card.specialID, card.fromWorld, card.passive, Index);
    card.SetSelected(true);
    // Comes last because it destroys the card views, including the one this coroutine was started
    // on.
    ClosePanel();
}

void SkillCardPanel::ClosePanel() {
    if (engine::GameObject* parent = cardParent.get())
        for (engine::Transform* child : parent->transform().children()) engine::Destroy(&child->gameObject());
    cardTaken_ = false;
    if (InGameUI* ui = gameUI.get()) ui->ActivateSkillCards(false);
}

}  // namespace game
