/*
 * Plays touch input into an on-screen joystick and reads back its direction, its held state and
 * the placement of its parts. Input is queued first and takes effect as the world steps, so
 * assertions follow a step. Positions given to the input are screen pixels, while the parts are
 * laid out in canvas units around the canvas centre.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"

using namespace engine;

namespace {

// The lower half of the screen is the joystick zone; the base is 200 units wide (radius 100).
struct JoystickScene : UiTestScene {
    Joystick* stick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
    // The zone is centred 240 below the canvas centre and is 480 tall, so it covers pixels y 0 to
    // 480. The knob is a child of the base and therefore hides, shows and moves with it.
    JoystickScene() {
        RectTransform& zone = Element("zone", {0, -240}, {540, 480});
        stick = &zone.gameObject().AddComponent<Joystick>();
        base = ImageElement("base", {0, 0}, {200, 200}, &zone.transform()).rectTransform();
        knob = ImageElement("knob", {0, 0}, {80, 80}, &base->transform()).rectTransform();
        stick->SetParts(base, knob);
    }
};

}  // namespace

TEST(Joystick, DragRightGivesFullRightAndReleaseResets) {
    JoystickScene ui;
    EXPECT_FALSE(ui.base->gameObject().activeSelf());
    ui.world.input().Press({200, 200});
    ui.world.Step();
    EXPECT_TRUE(ui.base->gameObject().activeSelf());
    EXPECT_NEAR(ui.base->ScreenRect().center().x, 200, 1e-3f);  // the base appears under the finger
    // Tilt is measured from the press point, where the base has just moved, so a press alone gives
    // zero wherever in the zone it lands.
    EXPECT_EQ(ui.stick->Direction(), glm::vec2(0, 0));
    ui.world.input().Move({250, 200});
    ui.world.Step();
    EXPECT_NEAR(ui.stick->Horizontal(), 0.5f, 1e-4f);  // half the radius: half a tilt
    ui.world.input().Move({300, 200});
    ui.world.Step();
    EXPECT_NEAR(ui.stick->Direction().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ui.stick->Direction().y, 0.0f, 1e-4f);
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());  // the parts take no hits
    ui.world.input().Release();
    ui.world.Step();
    EXPECT_EQ(ui.stick->Direction(), glm::vec2(0, 0));
    EXPECT_FALSE(ui.base->gameObject().activeSelf());
}

TEST(Joystick, DirectionIsClampedToUnitLengthAndKnobStaysOnTheRim) {
    JoystickScene ui;
    ui.world.input().Drag({270, 200}, {570, 500}, 3);
    // Four steps finish the three-frame drag with the stick still held; once released, the
    // direction would be back at zero. The finger is (300, 300) from the press, about 424 long,
    // and is cut to the radius of 100: the knob sits near (70.7, 70.7) and the direction is near
    // (0.707, 0.707).
    ui.world.Step(4);
    const glm::vec2 d = ui.stick->Direction();
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
    EXPECT_NEAR(d.x, d.y, 1e-4f);
    EXPECT_NEAR(glm::length(ui.knob->anchoredPosition()), 100, 1e-3f);
    EXPECT_LE(std::fabs(d.x), 1.0f);
}

TEST(Joystick, PressOutsideTheZoneOrOnAButtonDoesNotStartIt) {
    JoystickScene ui;
    Image& pause = ui.ImageElement("pause", {0, -400}, {100, 100});
    pause.gameObject().AddComponent<Button>();
    ui.world.input().Press({270, 800});  // upper half: outside the zone
    ui.world.input().Move({370, 800}, 1);
    ui.world.input().Release(2);
    ui.world.Step(3);
    EXPECT_FALSE(ui.stick->isHeld());
    // The button's centre is 400 below the canvas centre, pixel y 480 - 400 = 80. This press is
    // not released, so isHeld is checked while the finger is still down.
    ui.world.input().Press({270, 80});  // on the pause button inside the zone
    ui.world.input().Move({370, 80}, 1);
    ui.world.Step(2);
    EXPECT_FALSE(ui.stick->isHeld());
    EXPECT_EQ(ui.stick->Direction(), glm::vec2(0, 0));
}
