#include <gtest/gtest.h>

#include "level/HoldButton.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTestScene.h"

using game::HoldButton;

namespace {

// A 200 x 100 hold button at the canvas centre, counting its actions, with a distinct sprite
// per state.
struct HoldScene : UiTestScene {
    engine::Image* image = nullptr;
    HoldButton* button = nullptr;
    int actions = 0;

    HoldScene() {
        world.scene().BeginBuild();
        image = &ImageElement("hold", {0, 0}, {200, 100});
        button = &image->gameObject().AddComponent<HoldButton>();
        button->buttonValues.image = image;
        button->buttonValues.normalImage = engine::SpriteRef("rounded_rect");
        button->buttonValues.pressedImage = engine::SpriteRef("rounded_frame");
        button->buttonValues.disabledImage = engine::SpriteRef("white");
        button->onClick.AddListener([this] { ++actions; });
        world.scene().EndBuild();
        world.Step();
    }

    void Press() {
        world.input().Press(Screen({20, -10}));
        world.Step();  // the press frame: the first action comes at once
    }
    // Steps until `seconds` of game time have passed since the press frame.
    void StepTo(float seconds, float& elapsed) {
        world.StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    const std::string& sprite() const { return image->sprite().name; }
};

}  // namespace

TEST(HoldButton, ActsAtPressThenAfterAQuarterSecondThenEveryTenthWhileHeld) {
    HoldScene ui;
    EXPECT_EQ(ui.sprite(), "rounded_rect");
    ui.Press();
    EXPECT_EQ(ui.actions, 1);
    EXPECT_EQ(ui.sprite(), "rounded_frame");
    EXPECT_TRUE(ui.button->buttonValues.isPressed);

    // Actions are due at 0, 0.25, 0.35, 0.45, ... s; each check sits between two of them.
    struct Check {
        float seconds;
        int actions;
    };
    const Check checks[] = {{0.2f, 1}, {0.3f, 2}, {0.4f, 3}, {0.5f, 4}, {1.0f, 9}};
    float elapsed = 0;
    for (const Check& c : checks) {
        ui.StepTo(c.seconds, elapsed);
        EXPECT_EQ(ui.actions, c.actions) << "at " << c.seconds << " s";
    }
}

TEST(HoldButton, ReleaseStopsTheRepeatsEvenOffTheButton) {
    HoldScene ui;
    ui.Press();
    float elapsed = 0;
    ui.StepTo(0.3f, elapsed);
    EXPECT_EQ(ui.actions, 2);
    ui.world.input().Move(UiTestScene::Screen({0, 300}));  // slides off, then lifts
    ui.world.input().Release(1);
    ui.world.StepSeconds(1.0f);
    EXPECT_EQ(ui.actions, 2);
    EXPECT_FALSE(ui.button->buttonValues.isPressed);
    EXPECT_EQ(ui.sprite(), "rounded_rect");
    EXPECT_FALSE(ui.button->isHolding());

    ui.Press();  // a new press starts over with one action at once
    EXPECT_EQ(ui.actions, 3);
}

TEST(HoldButton, NotInteractableTakesNoPressAndLosingItMidHoldStopsTheRepeats) {
    HoldScene ui;
    ui.button->SetInteractable(false);
    EXPECT_EQ(ui.sprite(), "white");
    EXPECT_FALSE(ui.image->raycastTarget);
    ui.Press();
    ui.world.StepSeconds(0.5f);
    ui.world.input().Release();
    ui.world.Step();
    EXPECT_EQ(ui.actions, 0);
    EXPECT_EQ(ui.sprite(), "white");

    ui.button->SetInteractable(true);
    EXPECT_EQ(ui.sprite(), "rounded_rect");
    ui.Press();
    float elapsed = 0;
    ui.StepTo(0.3f, elapsed);
    EXPECT_EQ(ui.actions, 2);
    ui.button->SetInteractable(false);  // e.g. the last coins were just spent
    EXPECT_EQ(ui.sprite(), "white");
    ui.StepTo(1.0f, elapsed);
    EXPECT_EQ(ui.actions, 2);
    ui.world.input().Release();
    ui.world.Step();
    EXPECT_EQ(ui.sprite(), "white");  // released, still disabled
    EXPECT_FALSE(ui.button->buttonValues.isPressed);
}

TEST(HoldButton, RepeatsFollowScaledTime) {
    HoldScene ui;
    engine::Time::SetTimeScale(0);
    ui.Press();
    ui.world.StepSeconds(1.0f);
    EXPECT_EQ(ui.actions, 1);  // the press acts, a paused game does not repeat
    engine::Time::SetTimeScale(1);
    ui.world.StepSeconds(0.3f);
    EXPECT_EQ(ui.actions, 2);
}

TEST(HoldButton, DeactivationEndsTheHoldAndShowsTheReleasedLook) {
    HoldScene ui;
    ui.Press();
    ui.image->gameObject().SetActive(false);
    EXPECT_FALSE(ui.button->buttonValues.isPressed);
    ui.image->gameObject().SetActive(true);
    ui.world.StepSeconds(1.0f);
    EXPECT_EQ(ui.actions, 1);
    EXPECT_EQ(ui.sprite(), "rounded_rect");
}
