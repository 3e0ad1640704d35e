// Experience: gems fill the bar toward the next character level; a level-up slows the game,
// freezes it and offers three skill cards; a picked card raises one skill slot.
#include <algorithm>
#include <string>

#include "level/InGameUI.h"

#include "character/CharacterBehavior.h"
#include "character/SkillCardPanel.h"
#include "currencies/CurrenciesHandler.h"
#include "level/GameTime.h"
#include "level/SaveLoadManager.h"
#include "level/SkillSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

using engine::Routine;

namespace {

// Which upgrade effect a raised skill slot plays (the health and coin slots have their own).
int SkillEffectTemplate(int slot) {
    switch (slot) {
        case SkillSlot::kHealth: return 1;
        case SkillSlot::kExtraCoinsPerKill: return 2;
        default: return 0;
    }
}

std::int64_t GemBalance() {
    const CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    return ledger ? ledger->GetAmount(CurrencyTypes::Gem) : 0;
}

}  // namespace

void InGameUI::SetNeededXP() {
    if (characterLevelText) characterLevelText->SetText("LVL " + std::to_string(level + 1));
    neededLevelXp = level == 0 ? 10 : 20 * level + 20;
    UpdateXpBar();
}

void InGameUI::UpdateXpBar() {
    const std::int64_t gems = GemBalance();
    if (xpBar) xpBar->SetValue(static_cast<float>(gems) / static_cast<float>(neededLevelXp));
    // Once the level has failed its reset of the saved character level must stand, and once it is
    // complete no card choice may freeze the game under the complete panel: no level-up.
    if (levelFinished || neededLevelXp <= 0 || gems < neededLevelXp) return;

    level += 1;
    if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance())
        ledger->UpdateCurrency(-gems, CurrencyTypes::Gem, false, false);  // the surplus is not carried over
    SaveLoadManager::SetCharacterLevel(level);
    ActivateSkillCards(true);
    SetNeededXP();
}

void InGameUI::ActivateSkillCards(bool activate) {
    if (activate) {
        if (characterBehavior) characterBehavior->CharacterLevelUp();
        // Gems that fly in together can raise two levels inside one slow motion. Never two
        // routines at once: the later level-up waits for the first card and then gets its own.
        const bool choiceUnderWay = timeRoutine.valid() || (skillPanel && skillPanel->activeSelf());
        if (choiceUnderWay)
            ++pendingLevelUps_;
        else
            timeRoutine = StartCoroutine(LerpTimeScale(kSlowMotionScale));
        return;
    }
    GameTime::SetTimeScale(1);
    if (skillPanel) skillPanel->SetActive(false);
    if (pendingLevelUps_ > 0 && !levelFinished && !timeRoutine.valid()) {
        --pendingLevelUps_;
        timeRoutine = StartCoroutine(LerpTimeScale(kSlowMotionScale));
    }
}

bool InGameUI::PanelHoldsGame() const {
    const auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); };
    return timeRoutine.valid() || pendingLevelUps_ > 0 || shown(skillPanel) || shown(pausePanel) || levelFinished;
}

Routine InGameUI::LerpTimeScale(float targetTimeScale) {
    co_await engine::WaitForSeconds{1};
    const float start = engine::Time::timeScale();
    float elapsed = 0;
    // Measured in scaled time: the blend takes longer in real time as the game slows.
    const auto unpaused = [this] { return !paused_; };
    while (elapsed < lerpDuration) {
        // The blend sets the time scale every frame; it must not undo a pause.
        if (paused_) co_await engine::WaitUntil{unpaused};
        const float t = std::clamp(elapsed / lerpDuration, 0.f, 1.f);
        GameTime::SetTimeScale(start + t * (targetTimeScale - start));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (paused_) co_await engine::WaitUntil{unpaused};
    if (skillPanel) skillPanel->SetActive(true);
    int eligible = 0;
    for (int slotLevel : characterSkillLevels)
        if (slotLevel < kMaxSkillLevel) ++eligible;
    timeRoutine = {};
    GameTime::SetTimeScale(0);

    SkillCardPanel* panel = skillPanel ? skillPanel->GetComponent<SkillCardPanel>() : nullptr;
    // A level that ends during the slow motion offers no card: the freeze would sit under the
    // end panel, out of reach.
    if (eligible >= 3 && panel && !levelFinished) {
        panel->SpawnCards();
        co_return;  // frozen until a card is picked (the panel closes through ActivateSkillCards)
    }
    if (eligible >= 3 && !panel && !levelFinished)
        engine::Log::Warning("InGameUI: skillPanel has no SkillCardPanel; the level-up offers no cards");
    // No card can be offered to the level-ups still waiting either (every slot is full, or the
    // level has ended).
    pendingLevelUps_ = 0;
    GameTime::SetTimeScale(1);
    if (skillPanel) skillPanel->SetActive(false);
}

void InGameUI::ActivateSkill(int Index, bool onWorld, bool passive, int GlobalIndex) {
    SetCharacterBuff(GlobalIndex);
    if (passive || !characterBehavior) return;
    if (onWorld)
        characterBehavior->ActivateSkillOnWorld(Index);
    else
        characterBehavior->ActivateSkill(Index);
}

void InGameUI::SetCharacterBuff(int Index) {
    if (Index < 0 || Index >= kSkillSlotCount) {
        engine::Log::Warning("InGameUI: no skill slot " + std::to_string(Index));
        return;
    }
    if (characterSkillLevels[Index] >= kMaxSkillLevel) return;
    const int n = ++characterSkillLevels[Index];
    if (CharacterBehavior* hub = characterBehavior.get()) {
        if (SkillSlot::IsGunSkill(Index))
            hub->UpgradeSkillLevel(Index, n);
        else if (Index == SkillSlot::kSpinningBlades)
            hub->UpgradeShurikenLevel(n);
        else if (Index == SkillSlot::kSpeed)
            hub->SetSpeedLevel();
        else if (Index == SkillSlot::kHealth)
            hub->UpdateHealth();
        else if (Index == SkillSlot::kFireRate)
            hub->UpdateAttackRate();
        const int effect = SkillEffectTemplate(Index);
        if (effect < static_cast<int>(upgradeParticles.size()))
            engine::Instantiate(upgradeParticles[effect], hub->transform().position(),
                                upgradeParticles[effect].rotation());
    }
    SaveLoadManager::SetSkillLevel(Index, n);
}

void InGameUI::LoadSkills() {
    for (int id = 0; id < kSkillSlotCount; ++id) {
        const int saved = SaveLoadManager::GetSkillLevel(id);
        characterSkillLevels[id] = saved;
        if (saved <= 0) continue;
        if (characterBehavior) {
            if (SkillSlot::IsGunSkill(id))
                characterBehavior->ActivateSkill(id);
            else if (id == SkillSlot::kSpinningBlades)
                characterBehavior->ActivateSkillOnWorld(0);
        }
        LoadCharacterBuff(id);
    }
}

void InGameUI::LoadCharacterBuff(int Index) {
    const int saved = characterSkillLevels[Index];
    if (CharacterBehavior* hub = characterBehavior.get()) {
        if (SkillSlot::IsGunSkill(Index))
            hub->UpgradeSkillLevel(Index, saved);
        else if (Index == SkillSlot::kSpinningBlades)
            hub->UpgradeShurikenLevel(saved);
        else if (Index == SkillSlot::kSpeed)
            hub->SetSpeedLevel();
        else if (Index == SkillSlot::kFireRate)
            hub->UpdateAttackRate();
        // The health slot reaches the character through the hub's UpdateHealth once, after all
        // slots are loaded (scene start); the extra-coins slot is read by the enemies.
    }
    SaveLoadManager::SetSkillLevel(Index, saved);
}

}  // namespace game
