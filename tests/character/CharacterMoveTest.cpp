/*
 * Checks how the character walks, at two levels. The first tests call RunStrategy directly, one
 * move at a time, and read back both the returned direction and the position it leaves on the
 * character. The later ones go through CharacterMove: a recording strategy shows on which frames
 * the component asks for a move, and further tests cover its modes, gun pose and speeds. Order
 * matters: a volume or wall needs a world step before a move can meet it, and a touch needs one
 * before it moves anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterTestRig.h"
#include "character/RunStrategy.h"
#include "platform/core/GameObject.h"
#include "platform/services/AimIK.h"
#include "platform/services/AimingSystem.h"
#include "platform/services/LookAtIK.h"

namespace {

using game::RunStrategy;

constexpr float kSpeed = 6;
constexpr float kFrame = engine::TestWorld::kFrameSeconds;

// One run step of the strategy from where the character stands.
glm::vec3 RunOnce(CharacterTestRig& rig, RunStrategy& run, glm::vec2 stick) {
    // The stick goes in as x and y, and its y comes back as world z: {1, 1} asks for {1, 0, 1}.
    // Move also shifts the character itself, without a world step.
    return run.Move(glm::vec3(stick, 0), *rig.character, rig.move->wallLayer, rig.move->StopLayer, kSpeed, *rig.move);
}

struct StopCase {
    const char* what;
    glm::vec3 volume;  // stop volume position, the character at the origin
    glm::vec2 stick;
    glm::vec3 moved;  // expected direction
};

TEST(RunStrategyTest, AStopVolumeCancelsOnlyTheAxisThatWalksIntoIt) {
    const StopCase cases[] = {
        {"right, pushing right", {0.3f, 0, 0}, {1, 0}, {0, 0, 0}},
        {"right, pushing right and up", {0.3f, 0, 0.2f}, {1, 1}, {0, 0, 1}},
        {"right, pushing left", {0.3f, 0, 0}, {-1, 0}, {-1, 0, 0}},
        {"left, pushing left", {-0.3f, 0, 0}, {-1, 0}, {0, 0, 0}},
        {"behind on the same x, pushing back", {0, 0, -0.3f}, {0, -1}, {0, 0, 0}},
        {"ahead on the same x, pushing forward", {0, 0, 0.3f}, {0, 1}, {0, 0, 0}},
        {"behind, pushing forward", {0, 0, -0.3f}, {0, 1}, {0, 0, 1}},
        // Off the z axis by a hair the x test decides, and z is never tested.
        {"behind but slightly right, pushing back", {0.01f, 0, -0.3f}, {0, -1}, {0, 0, -1}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own rig, because a move that gets through displaces the character
        // and would change its distance to the next volume.
        CharacterTestRig rig;
        rig.AddVolume("Stop", CharacterTestRig::kStopLayer, "Untagged", c.volume, 0.2f);
        rig.world.Step(1);
        RunStrategy run;
        const glm::vec3 dir = RunOnce(rig, run, c.stick);
        EXPECT_NEAR(dir.x, c.moved.x, 1e-6f);
        EXPECT_NEAR(dir.z, c.moved.z, 1e-6f);
        const glm::vec3 at = rig.character->transform().position();
        // The step is direction times speed times frame time: for "right, pushing right and up" x
        // stays 0 and z becomes 1 * 6 / 60 = 0.1.
        EXPECT_NEAR(at.x, c.moved.x * kSpeed * kFrame, 1e-5f);
        EXPECT_NEAR(at.z, c.moved.z * kSpeed * kFrame, 1e-5f);
    }
}

TEST(RunStrategyTest, TheBodyFacesTheStickEvenWhenTheMoveIsBlocked) {
    CharacterTestRig rig;
    rig.AddVolume("Stop", CharacterTestRig::kStopLayer, "Untagged", {0.3f, 0, 0}, 0.2f);
    rig.world.Step(1);
    RunStrategy run;
    EXPECT_EQ(RunOnce(rig, run, {1, 0}), glm::vec3(0));
    EXPECT_NEAR(rig.BodyYaw(), 90, 0.01f);

    // Locked (a target is held): the stick moves but does not turn the body.
    rig.move->rotationLocked = true;
    // A turn to this stick would read 270, since BodyYaw runs from 0 to 360, so a yaw still at 90
    // shows that it was held. The volume on the right does not stop a push to the left.
    RunOnce(rig, run, {-1, 0});
    EXPECT_NEAR(rig.BodyYaw(), 90, 0.01f);
}

TEST(RunStrategyTest, AWallWithinOneUnitAheadBlocksTheWholeMove) {
    // The two distances lie either side of kWallRayLength. AddWallAhead measures to the near face,
    // so 0.8 puts the centre of the one-unit slab at 1.3.
    for (float distance : {0.8f, 1.2f}) {
        SCOPED_TRACE("wall at " + std::to_string(distance));
        CharacterTestRig rig;
        rig.AddWallAhead(distance);
        rig.world.Step(1);
        RunStrategy run;
        const glm::vec3 dir = RunOnce(rig, run, {0.5f, 1});
        const bool blocked = distance < RunStrategy::kWallRayLength;
        // The wall is straight ahead, yet the sideways part of the stick is dropped too: there is
        // no sliding along it as there is beside a stop volume.
        EXPECT_EQ(dir, blocked ? glm::vec3(0) : glm::vec3(0.5f, 0, 1));
        // Not normalised: half a stick sideways is half the speed sideways.
        EXPECT_NEAR(rig.character->transform().position().x, blocked ? 0 : 0.5f * kSpeed * kFrame, 1e-5f);
    }
}

// Records what the movement component hands to its strategy.
struct RecordingStrategy : game::IMovementStrategy {
    int calls = 0;
    // Starts non-zero so that a step counts as movement and sets the run pose; a test writes zero
    // here to act out a blocked step.
    glm::vec3 result{1, 0, 0};
    float speed = 0;
    glm::vec3 Move(glm::vec3, engine::GameObject&, engine::LayerMask, engine::LayerMask, float s,
                   game::CharacterMove&) override {
        ++calls;
        speed = s;
        return result;
    }
};

TEST(CharacterMoveTest, MovesOnlyWhileTheFingerIsDownBetweenTheLevelsStartAndEnd) {
    CharacterTestRig rig;
    auto strategy = std::make_shared<RecordingStrategy>();
    rig.move->SetMovementStrategy(strategy);
    EXPECT_NE(rig.move->movementStrategies.find("Run"), rig.move->movementStrategies.end());

    rig.world.input().Press({100, 100});
    rig.world.Step(1);
    EXPECT_EQ(strategy->calls, 0) << "the level has not started";
    EXPECT_FALSE(rig.bodyAnim->GetBool("isRunning"));

    rig.ui->StartLevel();  // the tap to start
    rig.world.Step(1);
    EXPECT_EQ(strategy->calls, 1);
    EXPECT_FLOAT_EQ(strategy->speed, rig.move->calculatedMoveSpeed);
    EXPECT_TRUE(rig.bodyAnim->GetBool("isRunning"));
    strategy->result = glm::vec3(0);
    rig.world.Step(1);
    EXPECT_FALSE(rig.bodyAnim->GetBool("isRunning")) << "a blocked or idle step stops the run pose";

    // The release is read after that frame's move: one more step, then none.
    strategy->result = glm::vec3(1, 0, 0);
    rig.world.input().Release();
    rig.world.Step(1);
    EXPECT_EQ(strategy->calls, 3);
    rig.world.Step(2);
    EXPECT_EQ(strategy->calls, 3);
    EXPECT_FALSE(rig.bodyAnim->GetBool("isRunning"));

    rig.world.input().Press({100, 100});
    // Two steps add one call, 3 to 4: the press, like the release, is read after the frame's move,
    // so the first step notes it and the second moves.
    rig.world.Step(2);
    EXPECT_EQ(strategy->calls, 4);
    rig.ui->levelFinished = true;
    rig.world.Step(1);
    EXPECT_EQ(strategy->calls, 4) << "the level has ended";
}

TEST(CharacterMoveTest, ATouchDoesNotStartMovementWhileOnMoveMine) {
    CharacterTestRig rig;
    auto strategy = std::make_shared<RecordingStrategy>();
    rig.move->SetMovementStrategy(strategy);
    // The level is on and the finger is down for three steps, which by the timing in the test
    // above would give two calls without this flag.
    rig.move->onMoveMine = true;
    rig.ui->StartLevel();  // the tap to start
    rig.world.input().Press({100, 100});
    rig.world.Step(3);
    EXPECT_EQ(strategy->calls, 0);
}

TEST(CharacterMoveTest, FightingSwitchesTheAimingRigAndSpotLightOnAndShoppingOff) {
    CharacterTestRig rig;
    engine::Scene& scene = rig.world.scene();
    auto& aim = rig.character->AddComponent<engine::AimIK>();
    auto& look = rig.character->AddComponent<engine::LookAtIK>();
    auto& system = rig.character->AddComponent<engine::AimingSystem>();
    system.animator = rig.bodyAnim;
    engine::GameObject& light = scene.CreateGameObject("SpotLight");
    rig.move->aim = &aim;
    rig.move->lookIk = &look;
    rig.move->aimSystem = &system;
    rig.move->spotLight = &light;

    rig.move->ChangeMovementType(true);
    EXPECT_TRUE(rig.move->GetMovementType());
    EXPECT_TRUE(aim.enabled() && look.enabled() && system.enabled());
    EXPECT_TRUE(light.activeSelf());
    EXPECT_EQ(rig.bodyAnim->TriggerCount("OnFight"), 1);

    // A non-zero value on the first pose makes the reset visible: 0.7 must drop to 0 when fighting
    // ends.
    const std::string pose = system.poses.front().parameterName();
    rig.bodyAnim->SetFloat(pose, 0.7f);
    rig.move->ChangeMovementType(false);
    EXPECT_FALSE(rig.move->GetMovementType());
    EXPECT_FALSE(aim.enabled() || look.enabled() || system.enabled());
    EXPECT_FALSE(light.activeSelf());
    EXPECT_FLOAT_EQ(rig.bodyAnim->GetFloat(pose), 0) << "the directional poses are reset on leaving";
    EXPECT_EQ(rig.bodyAnim->TriggerCount("OnShop"), 1);
}

TEST(CharacterMoveTest, TheRunningPoseFollowsTheGunLevel) {
    CharacterTestRig rig;
    const int expected[] = {0, 0, 1, 1, 1, 1};
    for (int level = 0; level <= 5; ++level) {
        rig.move->SetRunType(level);
        EXPECT_EQ(rig.bodyAnim->GetInteger("GunIndex"), expected[level]) << "gun level " << level;
        // The trigger fires on each call, even from level 0 to 1 where GunIndex stays 0, so level
        // 5 brings the count to 6.
        EXPECT_EQ(rig.bodyAnim->TriggerCount("Upgrade"), level + 1);
    }
}

// The speed levels themselves reach the movement through the level driver (CharacterInLevelTest).
TEST(CharacterMoveTest, SpeedSettersWriteTheirOwnSpeeds) {
    CharacterTestRig rig;
    for (int level = 0; level <= 5; ++level) {
        rig.move->SetSpeedLvl(level);
        // Slot 0 follows the level in quarter steps from 6, so level 5 gives 7.25; slot 1 is the
        // one SetSpeed and SetMaxSpeed write.
        EXPECT_FLOAT_EQ(rig.move->GetSpeeds()[0], 6 + 0.25f * level);
    }
    rig.move->SetSpeed(2);
    EXPECT_FLOAT_EQ(rig.move->GetSpeeds()[1], 2);
    rig.move->SetMaxSpeed();
    EXPECT_FLOAT_EQ(rig.move->GetSpeeds()[1], rig.move->calculatedMoveSpeed);
}

}  // namespace
