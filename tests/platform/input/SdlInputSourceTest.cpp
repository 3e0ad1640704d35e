/*
 * Checks the translation of SDL events into the engine's input state, and the game area that
 * pointer positions are measured in. Small helpers build events by hand, so no window or video
 * device is opened; a test passes them to Handle with an InputState it owns and reads the fields.
 * SDL counts y downwards from the top, the input state upwards from the bottom, so the expected
 * heights are flipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/SdlInputSource.h"

using namespace engine;

namespace {
// Serves for both press and release. A which of 0 marks a real mouse, as SDL gives mouse events
// made from touches an id of their own.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL reports finger positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

TEST(SdlInputSource, MouseIsThePrimaryPointerWithBottomLeftOrigin) {
    SdlInputSource source({540, 960});
    InputState s;
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), s);
    EXPECT_TRUE(s.pointerDown && s.pointerHeld);
    // 60 down from the top of a 960 high window is 960 - 60 = 900 up from the bottom.
    EXPECT_EQ(s.pointerPosition, glm::vec2(100, 900));
    // A new frame begins, so the delta checked next covers the motion alone: from (100, 900) to
    // (110, 910).
    s.BeginFrame();
    source.Handle(Motion(110, 50), s);
    EXPECT_EQ(s.pointerDelta, glm::vec2(10, 10));  // up the screen is +y
    source.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 50), s);
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
}

TEST(SdlInputSource, OnlyTheFirstTouchDrivesThePointer) {
    SdlInputSource source({500, 1000});
    InputState s;
    source.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), s);
    // Half of 500 is 250; a quarter down from the top of 1000 leaves 750.
    EXPECT_EQ(s.pointerPosition, glm::vec2(250, 750));
    source.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), s);  // a second finger
    source.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), s);
    EXPECT_EQ(s.pointerPosition, glm::vec2(250, 750));
    // Lifting the second finger must not release the pointer, which belongs to finger 7 until that
    // one goes up.
    source.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), s);
    EXPECT_TRUE(s.pointerHeld);
    source.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), s);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_TRUE(s.pointerUp);
}

TEST(SdlInputSource, KeysAndQuit) {
    SdlInputSource source({540, 960});
    InputState s;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_c;
    source.Handle(key, s);
    key.key.keysym.sym = SDLK_SPACE;
    source.Handle(key, s);
    EXPECT_TRUE(s.keysDown[static_cast<std::size_t>(KeyCode::C)]);
    EXPECT_TRUE(s.keysDown[static_cast<std::size_t>(KeyCode::Space)]);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    source.Handle(quit, s);
    EXPECT_TRUE(source.quitRequested());
}

// A window wider than a portrait phone shows the game as a centred column: pointer positions
// and the screen size are the column's, so a tap on a drawn button lands on it.
TEST(SdlInputSource, WideWindowMapsThePointerIntoTheCentredGameColumn) {
    SdlInputSource source({1366, 768});
    InputState state;
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 683, 384), state);
    // The column has the 540 by 960 shape: 768 * 9 / 16 = 432 wide, with (1366 - 432) / 2 = 467
    // left on each side.
    const engine::GameArea area = engine::GameArea::Fit(1366, 768);
    EXPECT_EQ(area.size, glm::ivec2(432, 768));
    EXPECT_EQ(area.origin, glm::ivec2(467, 0));
    // The middle of the window lands on the middle of the column, 216 of 432.
    EXPECT_FLOAT_EQ(state.pointerPosition.x, 683.0f - 467.0f);
    EXPECT_FLOAT_EQ(state.pointerPosition.y, 384.0f);
    EXPECT_TRUE(state.pointerDown);
}

TEST(GameArea, TallWindowsAreUsedWholeAndWideOnesGetSideBars) {
    struct Case {
        int w, h;
        glm::ivec2 origin, size;
    };
    // The square window shows the sum again: 800 * 9 / 16 = 450 wide, and (800 - 450) / 2 = 175 at
    // each side.
    const Case cases[] = {
        {540, 960, {0, 0}, {540, 960}},      // the phone shape itself
        {400, 700, {0, 0}, {400, 700}},      // a little narrower: whole
        {1080, 2400, {0, 0}, {1080, 2400}},  // a tall phone: whole
        {1366, 768, {467, 0}, {432, 768}},   // landscape monitor: centred column
        {800, 800, {175, 0}, {450, 800}},
    };
    for (const Case& c : cases) {
        const engine::GameArea area = engine::GameArea::Fit(c.w, c.h);
        EXPECT_EQ(area.origin, c.origin) << c.w << "x" << c.h;
        EXPECT_EQ(area.size, c.size) << c.w << "x" << c.h;
    }
}
