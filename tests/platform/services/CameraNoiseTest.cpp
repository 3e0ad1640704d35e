/*
 * Measures how far CameraNoise moves the rendered camera away from the unshaken pose of its
 * virtual camera. Most tests step the world and compare the two poses, while the smoothness test
 * advances the noise directly and reads its offset. They check that the shake stays within
 * amplitude times gain, moves smoothly, repeats for the same seed and stops with game time. With
 * glibc, a last test also compares heap use before and after shaking, blending frames.
 */
#include "platform/services/CameraNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CameraRigTest.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Time.h"

namespace {

using rigtest::CameraRigTest;
using rigtest::ExpectNear;
using namespace engine;

class CameraNoiseTest : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        shot = &AddShot("ride", {2, 3, -4}, {20, 10, 0});
        noise = &shot->gameObject().AddComponent<CameraNoise>();
    }

    // Largest offset per camera-local axis (metres) and largest angle (degrees) from the
    // unshaken pose over `frames` frames.
    struct Extent {
        glm::vec3 position{0.0f};
        float angle = 0.0f;
    };
    Extent Measure(int frames) {
        Extent extent;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            const CameraPose& raw = shot->rawState();
            // The shot is tilted and turned, so the world offset is rotated back into camera axes.
            // Without this the amplitudes of the three axes would mix and could not be checked one
            // by one.
            const glm::vec3 local = glm::inverse(raw.rotation) * (camera->position() - raw.position);
            extent.position = glm::max(extent.position, glm::abs(local));
            extent.angle = std::max(extent.angle, QuaternionMath::Angle(camera->rotation(), raw.rotation));
        }
        return extent;
    }

    VirtualCamera* shot = nullptr;
    CameraNoise* noise = nullptr;
};

TEST_F(CameraNoiseTest, ZeroGainHoldsTheCameraStill) {
    noise->amplitudeGain = 0.0f;
    const Extent extent = Measure(120);
    ExpectNear(extent.position, {0, 0, 0}, 1e-6f);
    EXPECT_LT(extent.angle, 1e-3f);
    ExpectNear(camera->position(), {2, 3, -4}, 1e-5f);
}

TEST_F(CameraNoiseTest, ShakeMovesWithinItsAmplitudeScaledByGain) {
    noise->positionAmplitude = {0.1f, 0.2f, 0.05f};
    noise->rotationAmplitude = {1.0f, 2.0f, 0.5f};
    for (float gain : {1.0f, 4.0f}) {
        noise->amplitudeGain = gain;
        const Extent extent = Measure(300);
        for (int axis = 0; axis < 3; ++axis) {
            // For y at gain 4 the bound is 0.2 * 4 = 0.8 m, and the shake must pass 0.32 m at some
            // point in the 300 frames. The lower limit catches a shake that hardly moves.
            const float bound = noise->positionAmplitude[axis] * gain;
            EXPECT_LE(extent.position[axis], bound * 1.001f) << "axis " << axis << " gain " << gain;
            EXPECT_GT(extent.position[axis], bound * 0.4f) << "axis " << axis << " gain " << gain;
        }
        // The three angles are combined as a vector: the length of (1, 2, 0.5) is about 2.29
        // degrees, or 9.17 at gain 4.
        const float rotationBound = glm::length(noise->rotationAmplitude) * gain;
        EXPECT_LE(extent.angle, rotationBound);
        EXPECT_GT(extent.angle, noise->rotationAmplitude.y * gain * 0.4f);
    }
}

TEST_F(CameraNoiseTest, MotionIsSmoothAndReplaysFromTheSeed) {
    noise->amplitudeGain = 1.0f;
    noise->positionAmplitude = {0.1f, 0.1f, 0.1f};
    // Smooth: a frame's step is a small part of the range. Independent random samples in
    // [-A, A] would step about 2A/3 on average.
    const int frames = 300;
    glm::vec3 previous = noise->PositionOffset();
    glm::vec3 meanStep{0.0f}, largestStep{0.0f};
    for (int i = 0; i < frames; ++i) {
        // Advanced by hand without stepping the world, so the noise moves by exactly one frame per
        // pass.
        noise->Advance(TestWorld::kFrameSeconds);
        const glm::vec3 step = glm::abs(noise->PositionOffset() - previous);
        meanStep += step / static_cast<float>(frames);
        largestStep = glm::max(largestStep, step);
        previous = noise->PositionOffset();
    }
    for (int axis = 0; axis < 3; ++axis) {
        // With an amplitude of 0.1 m the mean step must stay below 0.03 m, against about 0.067 m
        // for independent samples.
        EXPECT_LT(meanStep[axis], 0.3f * noise->positionAmplitude[axis]) << "axis " << axis;
        EXPECT_LT(largestStep[axis], 0.8f * noise->positionAmplitude[axis]) << "axis " << axis;
    }

    CameraNoise& twin = shot->gameObject().AddComponent<CameraNoise>();
    twin.amplitudeGain = 1.0f;
    twin.positionAmplitude = noise->positionAmplitude;
    // One long advance must land where 300 short ones did, so the offset depends on the total time
    // and not on the frame rate. The tolerance allows for rounding in the repeated sums.
    twin.Advance(frames * TestWorld::kFrameSeconds);
    ExpectNear(twin.PositionOffset(), noise->PositionOffset(), 1e-5f);
    // Changing the seed takes effect without another Advance.
    twin.seed = 99;
    EXPECT_GT(glm::length(twin.PositionOffset() - noise->PositionOffset()), 1e-3f);
}

TEST_F(CameraNoiseTest, PauseAndZeroFrequencyGainFreezeTheShake) {
    noise->amplitudeGain = 2.0f;
    world.Step(10);
    const glm::vec3 shaken = camera->position();
    Time::SetTimeScale(0.0f);
    world.Step(10);
    ExpectNear(camera->position(), shaken, 1e-6f);
    // The time scale is static, so it would otherwise stay at zero after this part.
    Time::SetTimeScale(1.0f);

    noise->frequencyGain = 0.0f;
    world.Step();
    // Taken after a frame with zero frequency gain, so both compared poses come from the same
    // setting. The amplitude gain is still 2, so the shake is held in place and not removed.
    const glm::vec3 frozen = camera->position();
    world.Step(10);
    ExpectNear(camera->position(), frozen, 1e-6f);
}

}  // namespace

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

TEST_F(CameraNoiseTest, ShakingAndBlendingFramesDoNotGrowTheHeap) {
    noise->amplitudeGain = 3.0f;
    auto& other = AddShot("floor", {0, 0, 0}, {0, 0, 0}, 1);
    world.Step(3);
    other.priority = 50;  // a blend runs while the shot shakes
    world.Step();
    // Read after the warm-up frames and the start of the blend, so that first-use allocations are
    // not counted. It is a total of bytes in use, so a block taken and released between the two
    // readings would not show.
    const std::size_t before = mallinfo2().uordblks;
    world.Step(20);
    // If the blend had already ended, the heap check would not cover all 20 frames of it.
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(mallinfo2().uordblks, before);
}

}  // namespace
#endif
