// The character in a ride, end to end: the game's level scene with the whole character (movement,
// senses, gun and projectiles, health, the blades) and the heads-up display's card panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterMove.h"
#include "character/CharacterTrigger.h"
#include "character/GunController.h"
#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "level/LevelTestScene.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

using game::InGameUI;

constexpr int kSlots = InGameUI::kSkillSlotCount;

// The game's level scene with the character's gun and projectiles, two enemies a wave, and a
// character that outlives the ride: this ride is about the gun, not about surviving it.
struct RideScene {
    leveltest::LevelTestScene level;
    engine::TestWorld& world;

    static leveltest::LevelConfig Config() {
        leveltest::LevelConfig config;
        config.enemiesPerWave = 2;
        config.parts.gun = true;
        config.pickUpGems = true;
        return config;
    }
    RideScene() : level(Config()), world(level.world) { level.combat().characterHealth = 1000; }

    template <class T>
    T& Find() {
        return level.Find<T>();
    }

    // Live, tagged enemies within the senses' range.
    std::vector<game::EnemyController*> EnemiesInRange() {
        std::vector<game::EnemyController*> out;
        const glm::vec3 at = Find<game::CharacterBehavior>().transform().position();
        const float range = Find<game::CharacterTrigger>().range + 1;  // the volume reaches in
        for (game::EnemyController* enemy : level.LiveEnemies())
            if (enemy->CompareTag("Enemy") && glm::distance(enemy->transform().position(), at) < range)
                out.push_back(enemy);
        return out;
    }

    std::string Problems() { return level.Problems(); }
};

TEST(CharacterRideTest, AimsFiresKillsCollectsLevelsUpAndTakesACard) {
    RideScene r;
    InGameUI& ui = r.Find<InGameUI>();
    auto& hub = r.Find<game::CharacterBehavior>();
    auto& senses = r.Find<game::CharacterTrigger>();
    auto& gun = r.Find<game::GunController>();
    auto& ledger = r.Find<game::CurrenciesHandler>();
    auto& panel = r.Find<game::SkillCardPanel>();
    ASSERT_EQ(hub.gunController.get(), &gun);

    ui.StartLevel();
    ui.StartElevator();
    r.world.Step(1);
    EXPECT_TRUE(hub.character_Move->GetMovementType()) << "the ride puts the character in fighting mode";

    // The first engagement: the target is the lowest-z enemy in range, and the gun waits until
    // the body has turned to it.
    bool engaged = false;
    for (int frame = 0; frame < 60 * 40 && !engaged; ++frame) {
        r.world.Step(1);
        if (!senses.nearestEnemy) continue;
        engaged = true;
        std::vector<game::EnemyController*> near = r.EnemiesInRange();
        ASSERT_FALSE(near.empty()) << senses.nearestEnemy->name() << " at "
                                   << senses.nearestEnemy->transform().position().x << ","
                                   << senses.nearestEnemy->transform().position().y << ","
                                   << senses.nearestEnemy->transform().position().z << " active "
                                   << senses.nearestEnemy->activeInHierarchy() << " frame " << frame << " tag "
                                   << senses.nearestEnemy->tag() << " layer " << senses.nearestEnemy->layer();
        const float lowest = (*std::min_element(near.begin(), near.end(),
                                                [](auto* a, auto* b) {
                                                    return a->transform().position().z < b->transform().position().z;
                                                }))
                                 ->transform()
                                 .position()
                                 .z;
        EXPECT_LE(senses.nearestEnemy->transform().position().z, lowest + 1e-4f) << "the lowest z is the target";
    }
    ASSERT_TRUE(engaged) << "no enemy came into range\n" << r.Problems();

    // Shots come only once aligned, then at the gun's interval.
    std::vector<float> shotTimes;
    int fired = 0;
    bool shotBeforeAligned = false;
    const std::int64_t gemsAtStart = ledger.GetAmount(game::CurrencyTypes::Gem);
    int kills = 0;
    float firstAligned = -1;  // game time the body first faced a target
    for (int frame = 0; frame < 60 * 60 && ui.level == 0; ++frame) {
        const bool alignedBefore = senses.aimControl;
        const bool firingBefore = senses.inRangeEnemy;
        engine::GameObject* target = senses.nearestEnemy.get();
        auto* targetEnemy = target ? target->GetComponent<game::EnemyController>() : nullptr;
        const bool targetAlive = targetEnemy && !targetEnemy->IsDead();
        r.world.Step(1);
        if (targetAlive && targetEnemy->IsDead()) ++kills;
        if (firstAligned < 0 && senses.aimControl) firstAligned = engine::Time::time();
        const int now = gun.gunAnim->TriggerCount("fire");
        if (now > fired) {
            if (!firingBefore && !senses.aimControl && !alignedBefore) shotBeforeAligned = true;
            shotTimes.push_back(engine::Time::time());
            fired = now;
        }
    }
    EXPECT_FALSE(shotBeforeAligned);
    ASSERT_GE(shotTimes.size(), 3u) << r.Problems();
    ASSERT_GE(firstAligned, 0);
    EXPECT_GE(shotTimes.front(), firstAligned) << "the first shot waits for the body to face the target";
    // Within one engagement the shots keep the 0.5 s interval (a frame's slack).
    int steady = 0;
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        const float gap = shotTimes[i] - shotTimes[i - 1];
        EXPECT_GE(gap, gun.gunCoolDown - 0.001f);
        if (std::abs(gap - gun.gunCoolDown) < 1.5f / 60) ++steady;
    }
    EXPECT_GT(steady, 0);
    EXPECT_GE(kills, 1);
    // Only the character's pickup credits gems: a level-up means the kills' gems were collected.
    ASSERT_EQ(ui.level, 1) << "the gems of the kills fill the bar; gems " << ledger.GetAmount(game::CurrencyTypes::Gem)
                           << " from " << gemsAtStart << "\n"
                           << r.Problems();
    EXPECT_EQ(hub.characterLevel, 1);

    // Slow motion: a second at full speed, the blend to 0.3, then the freeze with three cards.
    float lowestBeforeFreeze = 1;
    bool sawSlowMotion = false;
    for (int frame = 0; frame < 60 * 10 && engine::Time::timeScale() > 0; ++frame) {
        r.world.Step(1);
        const float scale = engine::Time::timeScale();
        if (scale > 0) lowestBeforeFreeze = std::min(lowestBeforeFreeze, scale);
        if (scale > 0 && scale < 1) sawSlowMotion = true;
    }
    EXPECT_TRUE(sawSlowMotion);
    EXPECT_NEAR(lowestBeforeFreeze, InGameUI::kSlowMotionScale, 0.05f);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0) << "physics stands still with the game";
    ASSERT_TRUE(ui.skillPanel->activeInHierarchy());
    std::vector<game::SkillCardController*> views;
    for (engine::Transform* child : panel.cardParent->transform().children())
        views.push_back(child->gameObject().GetComponent<game::SkillCardController>());
    ASSERT_EQ(views.size(), 3u);
    std::set<int> offered;
    for (auto* view : views) {
        offered.insert(view->cardIndex);
        EXPECT_LT(ui.characterSkillLevels[view->cardIndex], InGameUI::kMaxSkillLevel);
    }
    EXPECT_EQ(offered.size(), 3u) << "three distinct cards";

    // A tap on the card on top takes it; the game runs on at full speed with the skill.
    game::SkillCardController* top = views.back();
    const int taken = top->cardIndex;
    const auto before = ui.characterSkillLevels;
    const float speedBefore = hub.character_Move->calculatedMoveSpeed;
    const float healthBefore = hub.character_Combat->characterHealth;
    const float intervalBefore = gun.gunCoolDown;
    r.world.Step(15);  // a player reads the cards before tapping one; they come in meanwhile
    r.world.input().Tap(top->GetComponent<engine::RectTransform>()->ScreenRect().center());
    for (int frame = 0; frame < 90 && engine::Time::timeScale() == 0; ++frame) r.world.Step(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(ui.skillPanel->activeInHierarchy());
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(ui.characterSkillLevels[slot], before[slot] + (slot == taken ? 1 : 0)) << "slot " << slot;
    EXPECT_EQ(game::SaveLoadManager::GetSkillLevel(taken), 1) << "saved";
    switch (taken) {
        case 5: EXPECT_TRUE(hub.skillOnWorld[0]->activeSelf()); break;
        case 6: EXPECT_FLOAT_EQ(hub.character_Move->calculatedMoveSpeed, speedBefore + 0.25f); break;
        case 7: EXPECT_FLOAT_EQ(hub.character_Combat->characterHealth, healthBefore + 2); break;
        case 8: break;  // extra coins: the enemies read it when they pay
        case 9: EXPECT_LT(gun.gunCoolDown, intervalBefore); break;
        default: EXPECT_TRUE(gun.skills[taken].active) << "gun skill " << taken; break;
    }
    r.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(r.Problems(), "");
}

}  // namespace
