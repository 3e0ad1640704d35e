// Packs and the bought-cards reveal.
#include <algorithm>
#include <string>

#include "cards/CardBehaviour.h"
#include "cards/CardRevealStage.h"
#include "cards/CardsHandler.h"
#include "currencies/CurrenciesHandler.h"
#include "helpers/SaturatingMath.h"
#include "helpers/TransformExtensions.h"
#include "level/InfoPanel.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tavik::Cards {

namespace {
constexpr float kRevealStartSeconds = 0.1f;  // real time, before the first card
constexpr float kRevealStepSeconds = 0.05f;  // between two cards
constexpr float kAfterCloseSeconds = 0.125f;
constexpr float kHideSeconds = 0.1f;  // the "hide" animation
}  // namespace

void CardsHandler::Purchase(int id) {
    if (revealRunning_) return;  // one reveal at a time; the buttons are off meanwhile
    const std::int64_t price = id == 0 ? buyPrice1 : buyPrice2;
    const int count = id == 0 ? buyAmount1 : buyAmount2;
    game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance();
    if (!ledger) {
        engine::Log::Warning("CardsHandler: no currency ledger; the pack cannot be bought.");
        return;
    }
    if (!ledger->CanBuy(static_cast<float>(price), buyCurrencyType)) return;
    ledger->UpdateCurrency(-price, buyCurrencyType, false, false);
    BuyCards(count);
}

void CardsHandler::BuyCards(int count) {
    if (count <= 0 || revealRunning_) return;
    Reveal reveal = Grant(count);
    revealRunning_ = true;
    StartCoroutine(BuyingCardEnum(std::move(reveal)));
    if (!boughtCardPanelActive) {
        // No reveal could start (this handler is inactive): the cards are saved, show them now.
        revealRunning_ = false;
        OnCardChanged.Invoke();
    }
    UpdatePurchaseUI();
}

// Draws the cards and writes the whole purchase to the saved state now, so that leaving the
// screen (or losing the process) during the reveal loses nothing that was paid for.
CardsHandler::Reveal CardsHandler::Grant(int count) {
    Reveal reveal;
    reveal.counterBefore = boughtCardCounter;
    reveal.neededBefore = GetNeededCardCount();
    reveal.levelWasMaxed = IsBoughtCardLevelMaxedOut();
    reveal.drawn.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CardPtr card = GetCard(GetRandomCardIndex());
        if (!card) continue;
        reveal.firstCopy.push_back(card->IsLocked());
        card->AddCard(1);
        reveal.drawn.push_back(std::move(card));
    }
    boughtCardCounter = Helpers::SaturatingAddClamped(boughtCardCounter, count, 0, Card::kMaxCardCount);
    // At most one bought-card level per purchase, however far past the need; none past the top.
    if (!reveal.levelWasMaxed && boughtCardCounter >= GetNeededCardCount()) {
        UpdateLevel();
        reveal.leveledUp = true;
    }
    Save();
    return reveal;
}

void CardsHandler::ShowRevealStart(const Reveal& /*reveal*/) {
    boughtCardPanelActive = true;
    engine::Slider* panelSlider = boughtCardPanelSlider.get();
    if (panelSlider)
        if (engine::Slider* screen = boughtCardCounterSlider.get()) panelSlider->SetValueWithoutNotify(screen->value());
    if (engine::Text* t = boughtCardPanelText.get())
        if (engine::Text* screen = boughtCardCounterText.get()) t->SetText(screen->text());
    if (engine::Text* t = boughtCardLevelText.get())
        if (engine::Text* screen = levelText.get()) t->SetText(screen->text());
    if (engine::GameObject* panel = boughtCardPanel.get()) panel->SetActive(true);
    if (engine::Transform* holder = boughtCardHolder.get()) Helpers::TransformExtensions::ClearChildren(*holder);
    if (engine::Animator* a = cardBuyAnim.get()) a->SetTrigger("show");
    if (engine::GameObject* close = boughtCardButton.get()) close->SetActive(false);
}

void CardsHandler::ShowRevealStep(const Reveal& reveal, int i, float oldPos, float newPos, bool announce) {
    const int count = static_cast<int>(reveal.drawn.size());
    if (engine::Transform* holder = boughtCardHolder.get()) {
        engine::GameObject* made = engine::Instantiate(cardTemplate, holder);
        if (CardBehaviour* view = made ? made->GetComponent<CardBehaviour>() : nullptr) {
            view->SetCard(reveal.drawn[static_cast<std::size_t>(i)], *this);
            view->SetAsBought();
        }
    }
    if (const CardPtr& card = reveal.drawn[static_cast<std::size_t>(i)]; card && announce)
        OnCardRevealed.Invoke(card->ID(), i);
    if (reveal.levelWasMaxed) return;
    // The bar reaches the place of card i itself, so the last card fills it to the end.
    const float t = std::clamp(static_cast<float>(i + 1) / static_cast<float>(count), 0.0f, 1.0f);
    engine::Slider* slider = boughtCardPanelSlider.get();
    if (slider) slider->SetValueWithoutNotify(oldPos + (newPos - oldPos) * t);
    if (engine::Text* text = boughtCardPanelText.get())
        text->SetText(std::to_string(reveal.counterBefore + i + 1) + " / " + std::to_string(reveal.neededBefore));
    engine::ParticleSystem* fx = boughtCardPanelLevelUpFx.get();
    if (slider && fx && slider->value() >= slider->maxValue() && !fx->isPlaying()) fx->Play();
}

engine::Routine CardsHandler::BuyingCardEnum(Reveal reveal) {
    ShowRevealStart(reveal);
    const int count = static_cast<int>(reveal.drawn.size());
    const float newPos = static_cast<float>(count + reveal.counterBefore) / static_cast<float>(reveal.neededBefore);
    const float oldPos = boughtCardPanelSlider ? boughtCardPanelSlider->value() : 0.0f;
    co_await engine::WaitForSecondsRealtime{kRevealStartSeconds};

    if (CardRevealStage* stage = revealStage.get()) stage->Begin();
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (CardRevealStage* stage = revealStage.get()) {
            // One by one until the player skips; what is left then goes to the summary at once.
            const bool oneByOne = !stage->skipped();
            ShowRevealStep(reveal, i, oldPos, newPos, oneByOne);
            if (!oneByOne) continue;
            stage->Show(reveal.drawn[at], *this, i, count, at < reveal.firstCopy.size() && reveal.firstCopy[at]);
            co_await engine::WaitWhile{[this] { return revealStage && revealStage->waiting(); }};
        } else {
            ShowRevealStep(reveal, i, oldPos, newPos, true);
            co_await engine::WaitForSecondsRealtime{kRevealStepSeconds};
        }
    }
    if (CardRevealStage* stage = revealStage.get()) stage->Hide();

    if (engine::GameObject* close = boughtCardButton.get()) close->SetActive(true);
    co_await engine::WaitWhile{[this] { return boughtCardPanelActive; }};
    co_await engine::WaitForSecondsRealtime{kAfterCloseSeconds};

    if (reveal.leveledUp) AnnounceLevel();
    // The copies were added at the purchase; now the collection on screen catches up.
    OnCardChanged.Invoke();
    ShowDrawnInCollection(reveal);
    if (engine::Animator* a = cardBuyAnim.get()) a->SetTrigger("hide");
    co_await engine::WaitForSecondsRealtime{kHideSeconds};

    if (engine::GameObject* panel = boughtCardPanel.get()) panel->SetActive(false);
    revealRunning_ = false;
    UpdatePurchaseUI();
}

void CardsHandler::ShowDrawnInCollection(const Reveal& reveal) {
    ClearCollectionMarks();
    // The view goes to the first card the player did not have yet, else to the first drawn.
    int focus = -1;
    for (std::size_t i = 0; i < reveal.drawn.size(); ++i)
        if (reveal.drawn[i] && i < reveal.firstCopy.size() && reveal.firstCopy[i]) {
            focus = static_cast<int>(i);
            break;
        }
    if (focus < 0 && !reveal.drawn.empty()) focus = 0;
    // A card drawn twice is new if its first copy came in this pack.
    auto isNew = [&reveal](const Card& card) {
        for (std::size_t i = 0; i < reveal.drawn.size() && i < reveal.firstCopy.size(); ++i)
            if (reveal.firstCopy[i] && Card::Same(reveal.drawn[i].get(), &card)) return true;
        return false;
    };
    for (const CardPtr& card : reveal.drawn)
        if (card) ShowInCollection(card->ID(), isNew(*card), false);
    if (focus >= 0 && reveal.drawn[static_cast<std::size_t>(focus)]) {
        const CardPtr& card = reveal.drawn[static_cast<std::size_t>(focus)];
        ShowInCollection(card->ID(), reveal.firstCopy[static_cast<std::size_t>(focus)]);
    }
}

void CardsHandler::AnnounceLevel() {
    OnPackLevelUp.Invoke();
    if (game::InfoPanel* info = game::InfoPanel::GetInstance())
        info->ShowPanel(1, boughtCardLevel, boughtCardLevel + 1);
}

}  // namespace Tavik::Cards
