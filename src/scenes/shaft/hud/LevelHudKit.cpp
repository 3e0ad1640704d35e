/*
 * Builds the HUD's shared widgets from UiKit elements, and the animator controllers that swell and
 * shrink them. A widget method creates its objects under the caller's parent and returns one
 * reference, which the caller goes on to place, fill or store. The animation methods put scale
 * clips into a controller, as states joined by triggers, a bool or the clip's end. Each controller
 * is built on the first call and kept in a function-local static, so later calls hand out the same
 * const object.
 */
#include "scenes/shaft/hud/LevelHudKit.h"

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/content/LevelSprites.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorTransition;

// One curve drives x and y together, so a swell keeps the object's proportions, while z gets an
// empty curve. A key is a time in seconds and a scale: {0.1f, 1.18f} means 118% at a tenth of a
// second.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, std::vector<engine::Keyframe> keys) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    engine::AnimationCurve curve(std::move(keys));
    clip->AddTrack("", engine::TransformProperty::LocalScale, curve, curve, engine::AnimationCurve());
    return clip;
}

// An idle state plus one one-shot state per trigger, entered from any state.
std::shared_ptr<const AnimatorController> Triggered(
    std::initializer_list<std::pair<const char*, std::shared_ptr<engine::AnimationClip>>> states) {
    auto controller = std::make_shared<AnimatorController>();
    // Idle has no clip, so nothing plays between triggers.
    const int idle = controller->AddState("Idle");
    for (const auto& [trigger, clip] : states) {
        // One string names both the parameter and the state, so code that fires the trigger must
        // spell it exactly as the list does.
        controller->AddParameter(trigger, AnimatorParameterType::Trigger);
        const int state = controller->AddState(trigger, clip, false);
        // Leaving from any state lets a trigger cut into a running clip: "Close" need not wait for
        // "Open" to finish and return to Idle.
        controller->AddTransition(AnimatorTransition::kAnyState, state)
            .conditions.push_back({AnimatorConditionMode::If, trigger, 0});
        auto& back = controller->AddTransition(state, idle);
        // The way back has no condition, only an exit time. That time is a fraction of the clip,
        // so 1.0 leaves at its end, which for the 0.25 s pop is after 0.25 s.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    }
    return controller;
}

}  // namespace

// Scales the three colour channels and keeps alpha, so a translucent colour stays as translucent.
// Nothing is clamped: a k above 1 brightens and can push a channel past 1.
engine::Color LevelHudKit::Darker(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The slider sits on the track and drives the fill inside FillArea. The area is inset on all four
// sides, so even a full bar leaves `inset` units of the dark track showing as a rim. Both images
// ignore raycasts, so the bar does not take presses from what lies under it.
engine::Slider& LevelHudKit::Bar(engine::Transform& parent, const char* name, engine::Color fill, float inset) {
    engine::Image& track = UiKit::Panel(parent, name, Palette::outline);
    track.raycastTarget = false;
    engine::GameObject& area = UiKit::Element(track.transform(), "FillArea");
    UiKit::Fill(area, inset, inset, inset, inset);
    engine::Image& fillImage = UiKit::Panel(area.transform(), "Fill", fill);
    fillImage.raycastTarget = false;
    UiKit::Fill(fillImage.gameObject());
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.SetFillRect(fillImage.gameObject().GetComponent<engine::RectTransform>());
    // Starts empty without running change listeners.
    slider.SetValueWithoutNotify(0);
    return slider;
}

// `trackHeight` only corrects the handle's size and does not size the track, so the caller must
// place the track at that same height. With a 44 track and a 64 handle the size delta is 64 - 44 =
// 20, and 44 + 20 gives a 64 x 64 handle.
engine::Slider& LevelHudKit::DragSlider(engine::Transform& parent, const char* name, engine::Color fill,
                                        float trackHeight, float handleSize) {
    engine::Image& track = UiKit::Panel(parent, name, Palette::outline);  // takes the presses
    engine::GameObject& area = UiKit::Element(track.transform(), "FillArea");
    UiKit::Fill(area, 6, 6, 6, 6);
    engine::Image& fillImage = UiKit::Panel(area.transform(), "Fill", fill);
    fillImage.raycastTarget = false;
    UiKit::Fill(fillImage.gameObject());
    engine::GameObject& handleArea = UiKit::Element(track.transform(), "HandleArea");
    // Insetting by half a handle at each end keeps the handle within the track at both extremes: a
    // 64 unit handle has its centre stop 32 units from either edge.
    UiKit::Fill(handleArea, handleSize * 0.5f, 0, handleSize * 0.5f, 0);
    engine::Image& handle = UiKit::Panel(handleArea.transform(), "Handle", engine::Color::white(), LevelSprites::kDisc);
    // Fill and handle both ignore raycasts, so a press on any part lands on the track, which
    // carries the slider.
    handle.raycastTarget = false;
    UiKit::Place(handle.gameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {handleSize, handleSize});
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(fillImage.gameObject().GetComponent<engine::RectTransform>());
    slider.SetHandleRect(handle.gameObject().GetComponent<engine::RectTransform>());
    // The slider stretches the handle over the track's height; the size delta adds the rest,
    // so the handle stays round on a track of `trackHeight`.
    handle.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({handleSize, handleSize - trackHeight});
    return slider;
}

// The scrim is the root's first child, so content the caller adds to the root later draws over it.
// Showing or hiding the returned root takes the scrim and content along.
engine::GameObject& LevelHudKit::Overlay(engine::Transform& parent, const char* name, engine::Color scrim) {
    engine::GameObject& root = UiKit::Element(parent, name);
    UiKit::Fill(root);
    engine::Image& cover = UiKit::Panel(root.transform(), "Scrim", scrim, LevelSprites::kWhite);
    UiKit::Fill(cover.gameObject());
    return root;
}

engine::Image& LevelHudKit::Window(engine::Transform& parent, const char* name, glm::vec2 size, glm::vec2 offset,
                                   engine::Color color) {
    engine::Image& window = UiKit::Panel(parent, name, color);
    UiKit::PlaceAt(window.gameObject(), {0.5f, 0.5f}, offset, size);
    // The rim is added before the caller's content, so that content draws over it, and it ignores
    // raycasts so that it never covers a button.
    engine::Image& rim = UiKit::Panel(window.transform(), "Rim", Palette::panelLight, LevelSprites::kFrame);
    rim.raycastTarget = false;
    UiKit::Fill(rim.gameObject());
    return window;
}

// Returns the outer rim, not the face, so setting the colour on the result tints the rim only. The
// face is 10 units smaller, which leaves a 5 unit ring: a 100 unit badge has a 90 unit face.
// `size` must be above 10.
engine::Image& LevelHudKit::Badge(engine::Transform& parent, const char* name, float size, engine::Color color) {
    engine::Image& rim = UiKit::Panel(parent, name, Palette::outline, LevelSprites::kDisc);
    rim.type = engine::Image::Type::Simple;
    UiKit::PlaceAt(rim.gameObject(), {0.5f, 0.5f}, {0, 0}, {size, size});
    engine::Image& face = UiKit::Icon(rim.transform(), "Face", LevelSprites::kDisc, {size - 10, size - 10});
    face.preserveAspect = false;
    face.color = color;
    return rim;
}

// The clip starts and ends at scale 1, so a finished pop leaves the object at its normal size.
std::shared_ptr<const AnimatorController> LevelHudKit::Pop() {
    static auto shared = Triggered({{"pop", ScaleClip("Pop", {{0, 1}, {0.1f, 1.18f}, {0.25f, 1}})}});
    return shared;
}

// Open overshoots to 1.04 before settling at 1. Close ends at 0.7 rather than 0, so the clip alone
// does not make the panel vanish; the object still has to be hidden.
std::shared_ptr<const AnimatorController> LevelHudKit::OpenClose() {
    static auto shared = Triggered({
        {"Open", ScaleClip("Open", {{0, 0.7f}, {0.14f, 1.04f}, {0.22f, 1}})},
        {"Close", ScaleClip("Close", {{0, 1}, {0.18f, 0.7f}})},
    });
    return shared;
}

std::shared_ptr<const AnimatorController> LevelHudKit::Appear() {
    static auto shared = [] {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Appear", ScaleClip("Appear", {{0, 0.6f}, {0.18f, 1.06f}, {0.3f, 1}}), false);
        const int idle = controller->AddState("Idle");
        // State 0 is "Appear", the first one added. No parameter is involved: the clip runs once
        // and its end leads to Idle.
        auto& settle = controller->AddTransition(0, idle);
        settle.hasExitTime = true;
        settle.exitTime = 1.0f;
        return std::shared_ptr<const AnimatorController>(controller);
    }();
    return shared;
}

std::shared_ptr<const AnimatorController> LevelHudKit::Breathe() {
    static auto shared = [] {
        auto controller = std::make_shared<AnimatorController>();
        // The first and last keys are both 1, so the loop restarts every 1.2 s without a jump.
        controller->AddState("Breathe", ScaleClip("Breathe", {{0, 1}, {0.6f, 1.08f}, {1.2f, 1}}), true);
        return std::shared_ptr<const AnimatorController>(controller);
    }();
    return shared;
}

std::shared_ptr<const AnimatorController> LevelHudKit::TransitionCircle() {
    static auto shared = [] {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("on", AnimatorParameterType::Bool);
        // Open: no clip, so the scene's reveal (LevelHudReveal) owns the circle's scale.
        const int open = controller->AddState("Open");
        // Cover does not loop and has no transition out, so the circle stays grown once "on" has
        // been set; clearing "on" does not open it again.
        const int cover = controller->AddState("Cover", ScaleClip("Cover", {{0, 0}, {0.45f, 1}}), false);
        controller->AddTransition(open, cover).conditions.push_back({AnimatorConditionMode::If, "on", 0});
        controller->defaultState = open;
        return std::shared_ptr<const AnimatorController>(controller);
    }();
    return shared;
}

}  // namespace game::scenes
