/*
 * Checks that scripted input reaches the static Input queries as a real device would, frame by
 * frame. A gesture or key is queued on the world's input, each Step advances it by one frame, and
 * the state is read after the step.
 */
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {
struct Seen {
    bool down, held, up;
    glm::vec2 pos;
    float axisX;
};
Seen Read() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::mousePosition(),
            Input::GetAxis("Mouse X")};
}
}  // namespace

TEST(ScriptedInput, DragProducesEdgesHeldStateAndAxes) {
    TestWorld world;
    // 40 units in 4 frames is 10 per frame. The press, the four moves and the release take six
    // frames, and the seventh shows the idle state.
    world.input().Drag({100, 200}, {140, 200}, 4);
    std::vector<Seen> frames;
    for (int i = 0; i < 7; ++i) {
        world.Step();
        frames.push_back(Read());
    }
    EXPECT_TRUE(frames[0].down && frames[0].held && !frames[0].up);
    EXPECT_FLOAT_EQ(frames[0].axisX, 0);  // touching down is not motion
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(frames[i].down);
        EXPECT_TRUE(frames[i].held);
        EXPECT_FLOAT_EQ(frames[i].axisX, 10 * Input::axisSensitivity);
    }
    EXPECT_FLOAT_EQ(frames[4].pos.x, 140);
    EXPECT_TRUE(frames[5].up && !frames[5].held);
    EXPECT_FALSE(frames[6].up || frames[6].held);
}

TEST(ScriptedInput, KeysCountOnlyInTheirFrameAndUnknownAxisReadsZero) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "Unknown input axis 'Nope'");
    // The delay of 1 lets one frame pass first, so the key reads as pressed after the second Step
    // only.
    world.input().PressKey(KeyCode::Space, 1);
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Nope"), 0);
}
