// The character's parts inside the level scene of the level driver's tests: what the driver,
// the ledger and the saved state make of them.

#include <gtest/gtest.h>

#include "character/CharacterMove.h"
#include "character/CharacterTrigger.h"
#include "currencies/GemController.h"
#include "level/LevelTestScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "scenes/shaft/LevelLayers.h"

namespace {

using leveltest::LevelTestScene;

constexpr int kCollectableLayer = game::scenes::LevelLayers::kCollectable;

TEST(CharacterInLevelTest, BoughtArmourAndHealthReachTheCharacterAtPurchaseAndAfterARestart) {
    LevelTestScene t({}, false);
    for (int i = 0; i < 3; ++i) game::SaveLoadManager::IncreaseIncrementalLevel(1);
    for (int i = 0; i < 2; ++i) game::SaveLoadManager::IncreaseIncrementalLevel(2);
    t.Open(1);
    // Starting health 10, k = 2: health and maximum both 14.
    EXPECT_FLOAT_EQ(t.combat().armour, 3);
    EXPECT_FLOAT_EQ(t.combat().characterHealth, 14);
    EXPECT_FLOAT_EQ(t.combat().characterMaxHealth, 14);

    t.ledger().UpdateCurrency(10000, game::CurrencyTypes::Coins, false, false);
    t.ui().UpdateIncrementalUI();
    t.ui().BuyIncremental(1);
    EXPECT_FLOAT_EQ(t.combat().armour, 4);
    t.ui().BuyIncremental(2);  // k = 3: health + 6 on top of what it had, maximum 16
    EXPECT_FLOAT_EQ(t.combat().characterHealth, 20);
    EXPECT_FLOAT_EQ(t.combat().characterMaxHealth, 16);
    t.combat().TakeDamage(5);
    EXPECT_FLOAT_EQ(t.combat().characterHealth, 19);

    t.Open(1);  // the scene starts again (a restart reloads it)
    EXPECT_FLOAT_EQ(t.combat().armour, 4);
    EXPECT_FLOAT_EQ(t.combat().characterHealth, 16);
    EXPECT_FLOAT_EQ(t.combat().characterMaxHealth, 16);
    EXPECT_EQ(t.Problems(), "");
}

// Skill slot 6 reaches the movement through the level driver: restored from the save at scene
// start and raised by a picked card, 6 + 0.25 a level into all three speeds.
TEST(CharacterInLevelTest, SpeedLevelsGiveSixPlusAQuarterPerLevel) {
    for (int saved = 0; saved <= 4; ++saved) {
        LevelTestScene t({}, false);
        game::SaveLoadManager::SetSkillLevel(game::SkillSlot::kSpeed, saved);
        t.Open(1);
        const game::CharacterMove& move = *t.hub().character_Move;
        for (const int level : {saved, saved + 1}) {
            const float speed = 6 + 0.25f * level;
            EXPECT_FLOAT_EQ(move.calculatedMoveSpeed, speed) << "saved " << saved << ", level " << level;
            EXPECT_FLOAT_EQ(move.maxSpeed, speed) << "saved " << saved << ", level " << level;
            EXPECT_FLOAT_EQ(move.moveSpeed, speed) << "saved " << saved << ", level " << level;
            if (level == saved) t.ui().SetCharacterBuff(game::SkillSlot::kSpeed);  // the card
        }
        EXPECT_EQ(game::SaveLoadManager::GetSkillLevel(game::SkillSlot::kSpeed), saved + 1);
        EXPECT_EQ(t.Problems(), "");
    }
}

TEST(CharacterInLevelTest, HealthRunningOutFailsTheLevel) {
    LevelTestScene t;
    t.combat().TakeDamage(9);
    t.world.Step(1);
    EXPECT_FALSE(t.ui().levelFailed);
    t.combat().TakeDamage(1);  // exactly 0
    t.world.StepSeconds(1);
    EXPECT_TRUE(t.combat().dead);
    EXPECT_TRUE(t.ui().levelFailed);
    EXPECT_EQ(t.Problems(), "");
}

// The game's level scene: the character's own senses pick up gems laid beside it.
struct GemScene {
    LevelTestScene t{[] {
        leveltest::LevelConfig config;
        config.pickUpGems = true;
        return config;
    }()};
    game::CharacterTrigger* trigger = &t.Find<game::CharacterTrigger>();
    glm::vec3 at = trigger->transform().position();  // the character's

    // A dropped gem as the ledger makes them: a body with the collectable volume as its child.
    // `offset` from the character.
    engine::GameObject& AddGem(glm::vec3 offset) {
        engine::Scene& s = t.scene();
        engine::GameObject& root = s.CreateGameObject("Gem");
        root.transform().SetPosition(at + offset);
        root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        root.AddComponent<game::GemController>();
        engine::GameObject& body = s.CreateGameObject("Body", &root.transform());
        body.SetLayer(kCollectableLayer);
        body.SetTag("Collectable");
        auto& volume = body.AddComponent<engine::SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(0.2f);
        return root;
    }

    std::int64_t Gems() { return t.ledger().GetAmount(game::CurrencyTypes::Gem); }

    // The copies of the collect effect, active or not.
    std::vector<engine::ParticleSystem*> Effects() {
        std::vector<engine::ParticleSystem*> out;
        for (auto* fx : t.scene().FindObjectsOfType<engine::ParticleSystem>(true))
            if (fx->gameObject().name().rfind("GemSparkle", 0) == 0) out.push_back(fx);
        return out;
    }
};

TEST(CharacterInLevelTest, GemsWithinTwiceTheZoneRadiusAreCollectedOnceEach) {
    GemScene g;
    engine::GameObject& near = g.AddGem({0.8f, 0, 0});  // beyond radius 0.5, within 2 x 0.5
    engine::GameObject& far = g.AddGem({1.6f, 0, 0});
    const float barBefore = g.t.ui().xpBar->value();
    g.t.world.Step(2);
    EXPECT_EQ(g.Gems(), 1);
    EXPECT_FALSE(near.activeSelf());
    EXPECT_FALSE(game::GemController::IsPulled(near)) << "a collected gem stops flying";
    EXPECT_TRUE(far.activeSelf());
    EXPECT_GT(g.t.ui().xpBar->value(), barBefore) << "the experience bar is refreshed";
    g.t.world.Step(5);
    EXPECT_EQ(g.Gems(), 1);

    // The effect plays where the gem was, from copies made at scene start.
    int playingAtGem = 0;
    for (auto* fx : g.Effects())
        if (fx->gameObject().activeSelf() && glm::distance(fx->transform().position(), g.at + glm::vec3(0.8f, 0, 0)) < 1e-4f)
            ++playingAtGem;
    EXPECT_EQ(playingAtGem, 1);
    EXPECT_EQ(g.t.Problems(), "");
}

TEST(CharacterInLevelTest, CollectingManyGemsReusesTheSameEffectCopies) {
    GemScene g;
    const std::size_t copies = g.Effects().size();
    EXPECT_EQ(copies, static_cast<std::size_t>(game::CharacterTrigger::kXpEffectCount));
    std::vector<engine::GameObject*> gems;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 6; ++i) gems.push_back(&g.AddGem({0.1f * i, 0, 0.3f}));
        g.t.world.Step(2);
    }
    for (auto* gem : gems) EXPECT_FALSE(gem->activeSelf());
    EXPECT_GE(g.t.ui().level, 1) << "30 gems are a level-up's worth";
    EXPECT_EQ(g.Effects().size(), copies);
    EXPECT_EQ(g.t.Problems(), "");
}

TEST(CharacterInLevelTest, NoGemIsCollectedOnceTheLevelHasFailed) {
    GemScene g;
    g.t.combat().TakeDamage(1000);
    g.t.world.StepSeconds(0.5f);
    ASSERT_TRUE(g.t.ui().levelFailed);
    const std::int64_t before = g.Gems();
    engine::GameObject& gem = g.AddGem({0.3f, 0, 0});
    g.t.world.Step(5);
    EXPECT_EQ(g.Gems(), before);
    EXPECT_TRUE(gem.activeSelf());
    EXPECT_EQ(g.t.Problems(), "");
}

}  // namespace
