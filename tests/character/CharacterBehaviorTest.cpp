/*
 * Checks that calls on the character hub reach the parts behind it: movement, blade sets, level-up
 * effects. CharacterTestRig supplies the hub with its parts already connected, and a test adds
 * only the scene objects it needs. Results are read from the part or object that should have
 * changed, not just from the hub.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterTestRig.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Active children of the blades object, by index.
std::string ActiveSets(engine::GameObject& blades) {
    // Indices are joined without a separator, so "2" means that only the child at index 2 is on,
    // "02" would mean two sets, and an empty string none.
    std::string out;
    for (int i = 0; i < blades.transform().childCount(); ++i)
        if (blades.transform().GetChild(i)->gameObject().activeSelf()) out += std::to_string(i);
    return out;
}

TEST(CharacterBehaviorTest, TheHubTakesItsPartsAtTheEarliestStart) {
    CharacterTestRig rig;
    EXPECT_EQ(rig.hub->character_Move.get(), rig.move);
    EXPECT_EQ(rig.hub->character_Trigger.get(), rig.trigger);
    EXPECT_EQ(rig.hub->character_Combat.get(), rig.combat);
    EXPECT_EQ(rig.hub->gameUI.get(), rig.ui);
    EXPECT_EQ(rig.hub->characterLevel, 0);
}

TEST(CharacterBehaviorTest, BladeLevelsShowExactlyTheirOwnSet) {
    CharacterTestRig rig;
    rig.world.ExpectLog(engine::LogLevel::Warning, "no world skill 3");
    engine::Scene& scene = rig.world.scene();
    engine::GameObject& blades = scene.CreateGameObject("Blades");
    for (int i = 0; i < 5; ++i) scene.CreateGameObject("Set" + std::to_string(i), &blades.transform()).SetActive(false);
    blades.SetActive(false);
    rig.hub->skillOnWorld = {&blades};

    rig.hub->ActivateSkillOnWorld(0);
    EXPECT_TRUE(blades.activeSelf());
    // Level n shows the child at index n - 1, so level 3 turns on set 2.
    rig.hub->UpgradeShurikenLevel(3);
    EXPECT_EQ(ActiveSets(blades), "2");
    rig.hub->UpgradeShurikenLevel(4);
    EXPECT_EQ(ActiveSets(blades), "3");
    rig.hub->UpgradeShurikenLevel(0);
    EXPECT_EQ(ActiveSets(blades), "");
    // Level 6 would be index 5, one past the last of the five sets, so it shows nothing, just as
    // level 0 does.
    rig.hub->UpgradeShurikenLevel(6);
    EXPECT_EQ(ActiveSets(blades), "");

    // A world skill that does not exist is reported, not indexed.
    rig.hub->ActivateSkillOnWorld(3);
    EXPECT_TRUE(rig.world.log().Contains("no world skill 3", engine::LogLevel::Warning));
}

TEST(CharacterBehaviorTest, StopFireClearsTheRotationLockWithoutAGun) {
    CharacterTestRig rig;
    rig.hub->SetRotationLock(true);
    EXPECT_TRUE(rig.move->GetRotationLock());
    rig.hub->StopFire();
    EXPECT_FALSE(rig.move->GetRotationLock());
}

TEST(CharacterBehaviorTest, EachLevelUpPlaysTheEffectFiresTheCaptionAndCounts) {
    CharacterTestRig rig;
    engine::GameObject& caption = rig.world.scene().CreateGameObject("Caption");
    auto& captionAnim = caption.AddComponent<engine::Animator>();
    auto& effect = rig.world.scene().CreateGameObject("LevelUpFx").AddComponent<engine::ParticleSystem>();
    rig.hub->characterLevelUpText = &captionAnim;
    rig.hub->characterLevelUpParticle = &effect;
    // Called twice so that the level and the caption's trigger count must rise with each call, not
    // just once.
    rig.hub->CharacterLevelUp();
    rig.hub->CharacterLevelUp();
    EXPECT_EQ(rig.hub->characterLevel, 2);
    EXPECT_EQ(captionAnim.TriggerCount("LevelUp"), 2);
    EXPECT_TRUE(effect.isPlaying());
}

TEST(CharacterBehaviorTest, ModeChangesReachTheMovement) {
    CharacterTestRig rig;
    rig.hub->ChangeMovement(true);
    EXPECT_TRUE(rig.move->GetMovementType());
    // Switching on first and then off shows that both values get through, so a movement type that
    // merely kept its starting value would fail.
    rig.hub->ChangeMovement(false);
    EXPECT_FALSE(rig.move->GetMovementType());
}

}  // namespace
