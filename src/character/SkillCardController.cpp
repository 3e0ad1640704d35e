/*
 * Fills one skill card view and handles a tap on it. The panel calls SetCard right after
 * instantiating the view, which stores the slot, level and panel that ClickEvent later relies on.
 * A tap first claims the draw from the panel, then runs the panel's ClickedCard coroutine on this
 * view, so the chosen skill is applied by the panel and not here.
 */
#include "character/SkillCardController.h"

#include <string>

#include "character/SkillCardPanel.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void SkillCardController::Start() {
    if (!controllerButton) controllerButton = GetComponentInChildren<engine::Button>(true);
}

std::string SkillCardController::Description(int index, std::string_view explanationvalue, int level) {
    // The interval shrinks by one shot per level: at level 3 the text says 10 - 3 = 7. Cards other
    // than the two counted ones show the explanation they were given.
    const std::string shots = std::to_string(kBaseInterval - level);
    if (index == kDiagonalCard) return "Shoots diagoanl bullets once every " + shots + " shot";
    if (index == kDoubleShotCard) return "Shoots double bullet once every " + shots + " shot";
    return std::string(explanationvalue);
}

void SkillCardController::SetCard(int index, std::string_view titlevalue, std::string_view explanationvalue,
                                  int levelValue, SkillCardPanel& panel) {
    cardIndex = index;
    if (engine::Text* t = title.get()) t->SetText(titlevalue);
    if (engine::Text* t = explanation.get()) t->SetText(Description(index, explanationvalue, levelValue));
    if (engine::Text* t = level.get()) t->SetText("Level " + std::to_string(levelValue));
    currentLevel = levelValue;
    LightStars(levelValue);
    ShowIcon(index);
    spawner = &panel;
}

void SkillCardController::ClickEvent() {
    SkillCardPanel* panel = spawner.get();
    // TryTakeCard both asks and claims, so a second tap during the wait in ClickedCard ends here.
    if (!panel || !panel->TryTakeCard()) return;
    // Lights the star of the level the card is about to reach.
    if (engine::GameObject* stars = StarP.get()) {
        const auto& list = stars->transform().children();
        // Index currentLevel is included, so a card at level 2 lights stars 0, 1 and 2; the size
        // check stops at the last star.
        for (int i = 0; i <= currentLevel && i < static_cast<int>(list.size()); ++i)
            if (list[i]->childCount() > 0) list[i]->GetChild(0)->gameObject().SetActive(true);
    }
    if (!controllerButton) controllerButton = GetComponentInChildren<engine::Button>(true);
    if (engine::Button* button = controllerButton.get()) button->SetInteractable(false);
    StartCoroutine(panel->ClickedCard(cardIndex));
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("pop");
}

void SkillCardController::LightStars(int count) {
    engine::GameObject* stars = StarP.get();
    if (!stars) return;
    const auto& list = stars->transform().children();
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i]->childCount() > 0) list[i]->GetChild(0)->gameObject().SetActive(i < count);
}

void SkillCardController::ShowIcon(int index) {
    engine::GameObject* icons = Icons.get();
    if (!icons) return;
    const auto& list = icons->transform().children();
    for (engine::Transform* icon : list) icon->gameObject().SetActive(false);
    // An index with no matching child leaves all icons hidden.
    if (index >= 0 && index < static_cast<int>(list.size())) list[index]->gameObject().SetActive(true);
}

}  // namespace game
