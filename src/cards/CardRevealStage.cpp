/*
 * Puts one card at a time on a large tile and keeps, in three flags, whether the player has moved
 * on from it. Begin clears the flags, Show raises shown_ and lowers taken_, and Next or Skip sets
 * its own flag only while a card is up; waiting() combines all three. Scene references are checked
 * before use, so the flags work even with parts unassigned.
 */
#include "cards/CardRevealStage.h"

#include <cctype>
#include <string>

#include "cards/CardBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tavik::Cards {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->SetActive(visible);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Show leaves skipped_ alone, so without this reset a skip in one reveal would keep waiting()
// false throughout the next.
void CardRevealStage::Begin() {
    shown_ = taken_ = skipped_ = false;
}

void CardRevealStage::Show(const CardPtr& shown, CardsHandler& handler, int place, int count, bool isNew) {
    if (!shown) return;
    shown_ = true;
    taken_ = false;
    SetShown(root, true);
    if (CardBehaviour* view = card.get()) {
        view->SetCard(shown, handler);
        view->SetAsBought();
        if (isNew)
            view->SetMarked(true);
        else
            view->ClearMark();
    }
    const engine::Color color = ColorOf(shown->Rarity());
    if (engine::Text* text = rarityText.get()) {
        text->SetText(Upper(RarityName(shown->Rarity())));
        text->color = color;
    }
    // The rarity gives only the hue; the image keeps its own alpha.
    if (engine::Image* image = glow.get()) image->color = {color.r, color.g, color.b, image->color.a};
    if (engine::Text* text = placeText.get()) {
        text->SetText(std::to_string(place + 1) + " / " + std::to_string(count));
        text->gameObject().SetActive(count > 1);
    }
    // On the last card, place 9 of 10, 10 < 10 is false and the button goes.
    SetShown(skipButton, place + 1 < count);
    if (engine::Animator* a = anim.get()) a->SetTrigger("show");
    if (engine::ParticleSystem* fx = rareFx.get(); fx && ToIndex(shown->Rarity()) >= ToIndex(rareFxFrom)) {
        fx->startColor = color;
        fx->Play();
    }
}

void CardRevealStage::Hide() {
    shown_ = false;
    SetShown(root, false);
}

void CardRevealStage::Next() {
    if (shown_) taken_ = true;
}

void CardRevealStage::Skip() {
    if (shown_) skipped_ = true;
}

engine::Color CardRevealStage::ColorOf(CardRarity rarity) const {
    const auto i = static_cast<std::size_t>(ToIndex(rarity));
    return i < rarityColors.size() ? rarityColors[i] : engine::Color::white();
}

}  // namespace Tavik::Cards
