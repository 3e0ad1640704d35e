/*
 * Checks the path from collected gems to a stronger character. Gems go into the ledger,
 * UpdateXpBar turns enough of them into one character level, and the level-up runs a slow motion
 * that ends in a freeze with three skill cards. Clicking a card raises its slot, saves it, applies
 * it to the character and lets time run again. Time scale, fixed step and saved preferences are
 * global, so the tests follow them closely next to the UI's own fields. Further tests cover
 * restoring saved skills at scene start, and a death that cuts a level-up short.
 */
#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

using engine::LogLevel;
using engine::Prefs;
using game::CurrencyTypes;
using game::InGameUI;
using leveltest::LevelTestScene;

namespace {

// Opens a level and plays the parts of gem pickup and card choice. `ui` refers into the scene that
// is open at construction, so it is good only while that scene stays loaded.
struct XpScene {
    LevelTestScene level;
    InGameUI& ui;
    XpScene() : ui(level.ui()) {}
    // Changing the ledger does not move the bar by itself here; UpdateXpBar reads the new amount
    // and decides on a level-up.
    void GiveGems(int n) {
        level.ledger().UpdateCurrency(n, CurrencyTypes::Gem, false, false);
        ui.UpdateXpBar();
    }
    std::int64_t gems() { return level.ledger().GetAmount(CurrencyTypes::Gem); }
    game::SkillCardPanel& panel() { return *ui.skillPanel->GetComponent<game::SkillCardPanel>(); }
    std::vector<game::SkillCardController*> CardViews() {
        return panel().cardParent->GetComponentsInChildren<game::SkillCardController>(true);
    }
    // Steps until the level-up's freeze (the card choice) or `seconds` of real time.
    void StepToFreeze(float seconds = 5) {
        // Counts frames rather than scaled time, since the slow motion would stretch a scaled
        // limit. The limit also ends the loop when no freeze comes, and the caller's check of the
        // time scale then fails.
        for (float t = 0; t < seconds && engine::Time::timeScale() > 0; t += engine::TestWorld::kFrameSeconds)
            level.world.Step();
    }
};

}  // namespace

TEST(InGameUIExperience, NeededGemsGrowWithTheCharacterLevel) {
    XpScene xp;
    // Level 0 needs 10 gems and later levels need 20 x (level + 1): level 1 needs 40, level 9
    // needs 200.
    const std::pair<int, int> table[] = {{0, 10}, {1, 40}, {2, 60}, {3, 80}, {4, 100}, {9, 200}};
    for (auto [level, needed] : table) {
        xp.ui.level = level;
        xp.ui.SetNeededXP();
        EXPECT_EQ(xp.ui.neededLevelXp, needed) << "level " << level;
        // The label counts from 1 while the stored level counts from 0.
        EXPECT_EQ(xp.ui.characterLevelText->text(), "LVL " + std::to_string(level + 1));
    }
}

TEST(InGameUIExperience, TheBarFillsAndTheNeedLevelsUpOnceWithoutCarryingGemsOver) {
    XpScene xp;
    xp.GiveGems(9);
    EXPECT_FLOAT_EQ(xp.ui.xpBar->value(), 0.9f);
    EXPECT_EQ(xp.ui.level, 0);
    // Nothing is saved until a level is really gained.
    EXPECT_FALSE(Prefs::HasKey("characterLevel"));

    xp.GiveGems(3);  // 12 against 10: one level, nothing left over
    EXPECT_EQ(xp.ui.level, 1);
    EXPECT_EQ(xp.gems(), 0);
    EXPECT_EQ(Prefs::GetInt("characterLevel", -1), 1);
    EXPECT_EQ(xp.ui.neededLevelXp, 40);
    EXPECT_EQ(xp.ui.characterLevelText->text(), "LVL 2");
    // The bar is measured against the new need of 40 with no gems left, so it is back at 0.
    EXPECT_FLOAT_EQ(xp.ui.xpBar->value(), 0);
    EXPECT_EQ(xp.level.hub().characterLevel, 1);

    xp.GiveGems(100);  // far past 40: still one level per call
    EXPECT_EQ(xp.ui.level, 2);
    EXPECT_EQ(xp.gems(), 0);
}

TEST(InGameUIExperience, ALevelUpSlowsThenFreezesAndAPickedCardRaisesItsSlot) {
    XpScene xp;
    xp.GiveGems(10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    xp.level.world.StepSeconds(0.95f);  // one scaled second at full speed first
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    xp.level.world.StepSeconds(0.2f);
    const float blending = engine::Time::timeScale();
    // The blend heads from 1 towards 0.3, so a value strictly between them shows that it is under
    // way.
    EXPECT_LT(blending, 1);
    EXPECT_GT(blending, 0.3f);
    // The fixed step shrinks with the time scale, keeping the number of physics steps per frame
    // steady in slow motion.
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * blending, 1e-6f);

    xp.StepToFreeze();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0);
    EXPECT_TRUE(xp.ui.skillPanel->activeSelf());
    // The routine handle is cleared by the time the cards show, so a later level-up does not take
    // this one for still running.
    EXPECT_FALSE(xp.ui.timeRoutine.valid());
    auto views = xp.CardViews();
    ASSERT_EQ(views.size(), 3u);

    // The slot is read before the click, because the card views may be gone once the choice has
    // been made.
    const int slot = views[0]->cardIndex;
    views[0]->ClickEvent();
    // The time scale is 0 here, so this wait only passes because the panel counts real time: 0.45
    // s is still too early, 0.55 s is enough.
    xp.level.world.StepSeconds(0.45f);  // the panel waits 0.5 s of real time
    EXPECT_EQ(xp.ui.characterSkillLevels[slot], 0);
    xp.level.world.StepSeconds(0.1f);
    EXPECT_EQ(xp.ui.characterSkillLevels[slot], 1);
    EXPECT_EQ(Prefs::GetInt("skillLevel" + std::to_string(slot), -1), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(xp.ui.skillPanel->activeSelf());
    EXPECT_EQ(xp.level.world.log().Count(LogLevel::Warning), 0) << xp.level.Problems();
}

TEST(InGameUIExperience, WithFewerThanThreeSlotsLeftTheFreezeEndsWithoutCards) {
    XpScene xp;
    // A slot at 5 is full. Filling slots 0 to 7 leaves too few for three different cards, so the
    // slow motion must end by itself and give time back.
    for (int slot = 0; slot < 8; ++slot) xp.ui.characterSkillLevels[slot] = 5;
    xp.GiveGems(10);
    xp.level.world.StepSeconds(4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(xp.ui.skillPanel->activeSelf());
    EXPECT_TRUE(xp.CardViews().empty());
    EXPECT_EQ(xp.ui.level, 1);
}

// Gems that fly in together can raise two levels inside one slow motion: each level-up gets its
// card, one choice after the other, never two slow motions at once.
TEST(InGameUIExperience, ASecondLevelUpDuringTheSlowMotionGetsItsOwnCardsAfterTheFirst) {
    XpScene xp;
    xp.GiveGems(10);
    xp.level.world.StepSeconds(0.5f);
    // The handle is kept so that the check below can tell the same routine from a newly started
    // one.
    const auto running = xp.ui.timeRoutine;
    // Exactly the need at level 1, so the second level comes while the first slow motion is still
    // in its opening second.
    xp.GiveGems(40);
    EXPECT_EQ(xp.ui.level, 2);
    EXPECT_EQ(Prefs::GetInt("characterLevel", -1), 2);
    EXPECT_EQ(xp.level.hub().characterLevel, 2);  // the hub's effect plays for both
    EXPECT_EQ(xp.ui.timeRoutine, running) << "no second slow motion while the first runs";
    EXPECT_EQ(xp.ui.pendingLevelUps(), 1);

    int raised = 0;
    for (int choice = 0; choice < 2; ++choice) {
        // The second round waits for the queued level-up to run its own slow motion, which starts
        // after the first choice.
        xp.StepToFreeze(8);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0) << "choice " << choice;
        auto views = xp.CardViews();
        ASSERT_EQ(views.size(), 3u) << "choice " << choice;
        views[0]->ClickEvent();
        xp.level.world.StepSeconds(0.6f);  // the panel's 0.5 real s, then it closes
        int sum = 0;
        // The sum over the slots must grow by one per choice, whichever slot the card belonged to;
        // a card applied twice would show here.
        for (int slot : xp.ui.characterSkillLevels) sum += slot;
        EXPECT_EQ(sum, ++raised) << "one skill per card";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
    EXPECT_EQ(xp.ui.pendingLevelUps(), 0);
    xp.level.world.StepSeconds(3);
    EXPECT_FALSE(xp.ui.skillPanel->activeSelf()) << "two level-ups, two choices, no third";
    EXPECT_FALSE(xp.ui.timeRoutine.valid());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST(InGameUIExperience, ACardForASlotAtFiveChangesAndSavesNothing) {
    XpScene xp;
    xp.ui.characterSkillLevels[3] = 5;
    xp.ui.SetCharacterBuff(3);
    EXPECT_EQ(xp.ui.characterSkillLevels[3], 5);
    // No key is written and no effect is spawned, so a full slot is left before either step.
    EXPECT_FALSE(Prefs::HasKey("skillLevel3"));
    EXPECT_EQ(static_cast<int>(xp.level.UpgradeEffectCopies(0)), 0);
}

TEST(InGameUIExperience, RaisingASlotAppliesItToTheCharacterWithItsEffect) {
    XpScene xp;
    auto& combat = xp.level.combat();
    ASSERT_FLOAT_EQ(combat.characterMaxHealth, 10);

    // The first argument picks the world object or effect and the last one the slot that is
    // raised; the two numberings are separate.
    xp.ui.ActivateSkill(0, true, false, 5);  // the blades card: world skill 0, slot 5
    EXPECT_EQ(xp.ui.characterSkillLevels[5], 1);
    engine::GameObject& blades = *xp.level.hub().skillOnWorld[0];
    EXPECT_TRUE(blades.activeSelf());
    // The first child belongs to skill level 1; at level 2 the second child is shown in its place,
    // as the restore test checks.
    EXPECT_TRUE(blades.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("skillLevel5", -1), 1);
    EXPECT_EQ(static_cast<int>(xp.level.UpgradeEffectCopies(0)), 1);

    xp.ui.ActivateSkill(0, false, true, 7);  // health, passive
    // One health level adds 2 to both the maximum and the current health: 10 + 2 = 12.
    EXPECT_FLOAT_EQ(combat.characterMaxHealth, 12);
    EXPECT_FLOAT_EQ(combat.characterHealth, 12);
    EXPECT_EQ(static_cast<int>(xp.level.UpgradeEffectCopies(1)), 1);

    xp.ui.ActivateSkill(0, false, true, 8);  // coins per kill: only the effect
    EXPECT_EQ(static_cast<int>(xp.level.UpgradeEffectCopies(2)), 1);
    EXPECT_EQ(Prefs::GetInt("skillLevel8", -1), 1);
}

TEST(InGameUIExperience, SceneStartRestoresTheSavedSkillsAndTheBoughtArmourAndHealth) {
    // The scene is not opened yet, because its start reads the preferences and they have to be
    // written first.
    LevelTestScene level({}, false);
    Prefs::SetInt("skillLevel5", 2);
    Prefs::SetInt("skillLevel7", 1);
    Prefs::SetInt("incremental2", 3);  // armour
    Prefs::SetInt("incremental3", 2);  // health
    Prefs::SetInt("characterLevel", 4);
    level.Open(1);
    InGameUI& ui = level.ui();
    EXPECT_EQ(ui.level, 4);
    EXPECT_EQ(ui.characterLevelText->text(), "LVL 5");
    EXPECT_EQ(ui.neededLevelXp, 100);
    EXPECT_EQ(ui.characterSkillLevels[5], 2);
    EXPECT_EQ(ui.characterSkillLevels[game::SkillSlot::kHealth], 1);
    engine::GameObject& blades = *level.hub().skillOnWorld[0];
    EXPECT_TRUE(blades.activeSelf());
    EXPECT_FALSE(blades.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(blades.transform().GetChild(1)->gameObject().activeSelf());
    // Health and maximum from a starting 10: 10 + 2 x (skill 1 + bought 2).
    EXPECT_FLOAT_EQ(level.combat().characterHealth, 16);
    EXPECT_FLOAT_EQ(level.combat().characterMaxHealth, 16);
    // Armour adds the bought level itself, 3, to a starting value of 0.
    EXPECT_FLOAT_EQ(level.combat().armour, 3);

    // After a failure and restart the bought ones still reach the character.
    level.combat().TakeDamage(1000);
    level.world.StepSeconds(0.3f);
    level.ui().RestartLevel();
    level.world.StepSeconds(1.1f);
    // The failure cleared the skill level but not the purchase, so 10 + 2 x 2 = 14 remains of the
    // earlier 16.
    EXPECT_FLOAT_EQ(level.combat().characterHealth, 14);
    EXPECT_FLOAT_EQ(level.combat().characterMaxHealth, 14);
    EXPECT_FLOAT_EQ(level.combat().armour, 3);
    EXPECT_EQ(level.ui().characterSkillLevels[game::SkillSlot::kHealth], 0);
}

TEST(InGameUIExperience, ADeathDuringTheSlowMotionOffersNoCards) {
    XpScene xp;
    xp.GiveGems(10);
    xp.level.world.StepSeconds(1.1f);  // blending toward 0.3
    // Guards the set-up: the death below has to fall inside the slow motion for the test to mean
    // anything.
    ASSERT_LT(engine::Time::timeScale(), 1);
    xp.level.combat().TakeDamage(1000);
    xp.level.world.StepSeconds(4);
    // The failure takes over from the slow motion and returns time to full speed, or the fail
    // panel would sit in a slowed game.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(xp.ui.skillPanel->activeSelf());
    EXPECT_TRUE(xp.CardViews().empty());
    EXPECT_TRUE(xp.ui.levelFailPanel->activeSelf());
    // The gem level-up had saved 1, and the failure then wrote 0; the interrupted routine must not
    // write its level again.
    EXPECT_EQ(Prefs::GetInt("characterLevel", -1), 0);  // the failure's reset stands
}
