#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

struct ButtonScene : UiTestScene {
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    ButtonScene() {
        image = &ImageElement("button", {0, 0}, {200, 100});
        button = &image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
};

}  // namespace

TEST(EventSystem, ButtonClickFiresOnceOnPressAndReleaseOverIt) {
    ButtonScene ui;
    ui.world.input().Press(UiTestScene::Screen({10, 10}));
    ui.world.Step();
    EXPECT_TRUE(ui.button->isPressed());
    EXPECT_EQ(ui.image->tint(), ui.button->pressedColor);
    EXPECT_EQ(ui.clicks, 0);                              // a click needs the release
    ui.world.input().Move(UiTestScene::Screen({14, 8}));  // a small wobble stays a click
    ui.world.input().Release(1);
    ui.world.Step(4);
    EXPECT_EQ(ui.clicks, 1);
    EXPECT_FALSE(ui.button->isPressed());
    EXPECT_EQ(ui.image->tint(), ui.button->normalColor);
}

TEST(EventSystem, ButtonDoesNotClickWhenReleasedElsewhereOrNotInteractableOrInactive) {
    ButtonScene ui;
    ui.world.input().Press(UiTestScene::Screen({0, 0}));
    ui.world.input().Move(UiTestScene::Screen({0, 300}), 1);
    ui.world.input().Release(2);
    ui.world.Step(4);
    EXPECT_EQ(ui.clicks, 0);

    ui.button->SetInteractable(false);
    EXPECT_EQ(ui.image->tint(), ui.button->disabledColor);
    ui.world.input().Tap(UiTestScene::Screen({0, 0}));
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_TRUE(ui.events->IsPointerOverGameObject());  // still a graphic: the tap does not go through

    ui.button->SetInteractable(true);
    ui.image->gameObject().SetActive(false);
    ui.world.input().Tap(UiTestScene::Screen({0, 0}));
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());
}

TEST(EventSystem, TopmostGraphicTakesThePress) {
    ButtonScene ui;
    int behindClicks = 0;
    // Another button exactly behind the first: it comes earlier among the siblings.
    Image& behind = ui.ImageElement("behind", {0, 0}, {200, 100});
    behind.transform().SetAsFirstSibling();
    behind.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++behindClicks; });
    ui.world.input().Tap(UiTestScene::Screen({0, 0}));
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 1);
    EXPECT_EQ(behindClicks, 0);

    // A non-target label over the button lets hits through; a target overlay blocks them.
    Text& label = ui.world.scene().CreateGameObject("label", &ui.image->transform()).AddComponent<Text>("Buy");
    label.raycastTarget = false;
    label.gameObject().AddComponent<RectTransform>().Stretch();
    ui.world.input().Tap(UiTestScene::Screen({0, 0}));
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 2);

    // A second canvas with a higher sorting order covers the first.
    GameObject& popupCanvas = ui.world.scene().CreateGameObject("popup canvas");
    popupCanvas.AddComponent<RectTransform>();
    popupCanvas.AddComponent<Canvas>().sortingOrder = 5;
    ui.ImageElement("blocker", {0, 0}, {540, 960}, &popupCanvas.transform());
    ui.world.Step();
    ui.world.input().Tap(UiTestScene::Screen({0, 0}));
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 2);
    popupCanvas.GetComponent<Canvas>()->sortingOrder = -1;
    ui.world.input().Tap(UiTestScene::Screen({0, 0}));
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 3);
}

TEST(EventSystem, PressOnEmptySpaceGoesThroughToTheWorld) {
    ButtonScene ui;
    ui.world.input().Press(UiTestScene::Screen({0, 300}));
    ui.world.Step();
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());
    EXPECT_FALSE(ui.events->pressStartedOverUI());
    ui.world.input().Move(UiTestScene::Screen({0, 0}));  // dragged over the button later
    ui.world.input().Release(1);
    ui.world.Step(3);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(EventSystem::Of(ui.world.scene()), ui.events);
}

TEST(EventSystem, EventTriggerGetsDownAndUpEvenWhenReleasedOffIt) {
    UiTestScene ui;
    Image& hold = ui.ImageElement("hold", {0, -200}, {150, 150});
    auto& trigger = hold.gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.AddListener(EventTriggerType::PointerDown, [&](const PointerEventData&) { seen.push_back("down"); });
    trigger.AddListener(EventTriggerType::PointerUp, [&](const PointerEventData& d) {
        seen.push_back("up at " + std::to_string(static_cast<int>(d.position.y)));
    });
    ui.world.input().Press(UiTestScene::Screen({0, -200}));
    ui.world.Step(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
    ui.world.input().Move({270, 900});
    ui.world.input().Release(1);
    ui.world.Step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up at 900"}));
}

namespace {

// A 400-unit slider track at the canvas centre with a fill and a handle.
struct SliderScene : UiTestScene {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    SliderScene() {
        Image& background = ImageElement("slider", {0, 0}, {400, 40});
        slider = &background.gameObject().AddComponent<Slider>();
        RectTransform& fillArea = Element("fill area", {0, 0}, {0, 0}, &background.transform());
        fillArea.Stretch();
        fill = &Element("fill", {0, 0}, {0, 0}, &fillArea.transform());
        RectTransform& handleArea = Element("handle area", {0, 0}, {0, 0}, &background.transform());
        handleArea.Stretch();
        handle = ImageElement("handle", {0, 0}, {20, 40}, &handleArea.transform()).rectTransform();
        handle->SetSizeDelta({20, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

}  // namespace

TEST(EventSystem, SliderDragSetsValueFromPointerAndNotifies) {
    SliderScene ui;
    ui.slider->SetMaxValue(10);
    // Press a quarter of the way along (the track runs from pixel 70 to 470), drag to 3/4 and on
    // past the end.
    ui.world.input().Drag({170, 480}, {370, 480}, 4);
    ui.world.Step(3);
    EXPECT_FLOAT_EQ(ui.changes.front(), 2.5f);
    ui.world.Step(4);
    EXPECT_FLOAT_EQ(ui.slider->value(), 7.5f);
    EXPECT_NEAR(ui.fill->ScreenRect().width, 300, 1e-3f);
    EXPECT_NEAR(ui.handle->ScreenRect().center().x, 370, 1e-3f);
    ui.world.input().Drag({370, 480}, {600, 480}, 2);
    ui.world.Step(5);
    EXPECT_FLOAT_EQ(ui.slider->value(), 10.0f);
    for (std::size_t i = 1; i < ui.changes.size(); ++i) EXPECT_NE(ui.changes[i], ui.changes[i - 1]);
}

TEST(EventSystem, SliderValueRulesAndQuietSet) {
    SliderScene ui;
    ui.slider->SetValue(0.5f);
    ui.slider->SetValue(0.5f);  // no change, no notification
    ui.slider->SetValue(3);     // clamped to 1
    ui.slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(ui.changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(ui.slider->value(), 0.25f);
    EXPECT_NEAR(ui.fill->ScreenRect().width, 100, 1e-3f);  // the look follows a quiet set
    ui.slider->SetMaxValue(10);
    ui.slider->SetWholeNumbers(true);
    ui.slider->SetValue(4.6f);
    EXPECT_FLOAT_EQ(ui.slider->value(), 5.0f);
    ui.slider->interactable = false;
    ui.world.input().Tap({70, 480});
    ui.world.Step(3);
    EXPECT_FLOAT_EQ(ui.slider->value(), 5.0f);
}

namespace {

// A 300 x 300 viewport at the canvas centre with a 300 x 1000 list pinned to its top, and a
// button in the list.
struct ScrollScene : UiTestScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    int itemClicks = 0;
    ScrollScene() {
        Image& view = ImageElement("viewport", {0, 0}, {300, 300});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &Element("content", {0, 0}, {300, 1000}, &view.transform());
        content->SetPivot({0.5f, 1});
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetViewport(view.gameObject().GetComponent<RectTransform>());
        // Centred 100 units below the top of the list: pixel y 530 while the list rests at its top.
        Image& itemImage = ImageElement("item", {0, -100}, {280, 80}, &content->transform());
        itemImage.gameObject().GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        item = &itemImage.gameObject().AddComponent<Button>();
        item->onClick.AddListener([this] { ++itemClicks; });
    }
};

}  // namespace

TEST(EventSystem, ScrollDragMovesContentThenGlidesAndStops) {
    ScrollScene ui;
    EXPECT_FLOAT_EQ(ui.scroll->verticalNormalizedPosition(), 1.0f);
    // Drag up by 200 px over 10 frames, starting on the item.
    ui.world.input().Drag({270, 530}, {270, 730}, 10);
    ui.world.Step(11);
    EXPECT_TRUE(ui.scroll->dragging());
    const float afterDrag = ui.content->anchoredPosition().y;
    EXPECT_GT(afterDrag, 150);  // the first threshold pixels start the drag
    EXPECT_LE(afterDrag, 200);
    ui.world.Step();  // released
    EXPECT_FALSE(ui.scroll->dragging());
    EXPECT_GT(ui.scroll->velocity().y, 100);
    ui.world.StepSeconds(0.25f);
    const float gliding = ui.content->anchoredPosition().y;
    EXPECT_GT(gliding, afterDrag + 5);
    ui.world.StepSeconds(6);
    EXPECT_EQ(ui.scroll->velocity().y, 0);
    const float rest = ui.content->anchoredPosition().y;
    ui.world.Step(10);
    EXPECT_EQ(ui.content->anchoredPosition().y, rest);
    EXPECT_LE(rest, 700.0f + 0.5f);  // never past the list's bottom for long
    EXPECT_EQ(ui.itemClicks, 0);     // the drag took the press from the item
}

TEST(EventSystem, ScrollSpringsBackAndNormalizedPositionRoundTrips) {
    ScrollScene ui;
    ui.world.input().Drag({270, 480}, {270, 280}, 5);  // pull down past the top
    ui.world.Step(6);
    EXPECT_LT(ui.content->anchoredPosition().y, 0);
    EXPECT_GT(ui.content->anchoredPosition().y, -200);  // rubber band: less than the finger
    ui.world.StepSeconds(2);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 0, 0.5f);

    ui.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 700, 1e-3f);
    ui.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST(EventSystem, ContentOutsideTheViewportTakesNoHitsAndTapsInsideStillClick) {
    ScrollScene ui;
    ui.world.input().Tap({270, 530});
    ui.world.Step(3);
    EXPECT_EQ(ui.itemClicks, 1);
    ui.scroll->SetVerticalNormalizedPosition(0.8f);  // 140 up: the item sits above the viewport
    const glm::vec2 itemNow = ui.item->GetComponent<RectTransform>()->ScreenRect().center();
    ASSERT_GT(itemNow.y, 630);
    ui.world.input().Tap(itemNow);
    ui.world.Step(3);
    EXPECT_EQ(ui.itemClicks, 1);
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());
}

// The mouse wheel over a list scrolls it, a notch at a time, and stops at the list's ends; the
// wheel elsewhere leaves it alone.
TEST(EventSystem, MouseWheelOverAScrollViewScrollsItWithinItsBounds) {
    ScrollScene ui;
    ui.world.Step();
    ui.world.input().Scroll(UiTestScene::Screen({0, 0}), {0, -1});  // toward the player: further down
    ui.world.Step(2);
    EXPECT_NEAR(ui.content->anchoredPosition().y, ui.scroll->wheelStep, 0.01f);
    ui.world.input().Scroll(UiTestScene::Screen({0, 400}), {0, -1});  // outside the view
    ui.world.Step(2);
    EXPECT_NEAR(ui.content->anchoredPosition().y, ui.scroll->wheelStep, 0.01f);
    ui.world.input().Scroll(UiTestScene::Screen({0, 0}), {0, -50});  // far past the end
    ui.world.Step(2);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 700.0f, 0.01f);  // 1000 of list in 300 of view
    ui.world.input().Scroll(UiTestScene::Screen({0, 0}), {0, 50});
    ui.world.Step(2);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 0.0f, 0.01f);
}
