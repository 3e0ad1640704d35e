#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace engine {
class AnimatorController;
class GameObject;
class Image;
class Slider;
class Transform;
}  // namespace engine

namespace game::scenes {

// Widgets and animations shared by the panels of the level scenes' heads-up display. Sizes are
// canvas units of the HUD canvas, which matches the screen's height to 1440 units (a 540 x 960
// phone gives 810 x 1440; a tall 1080 x 2400 phone 648 x 1440), so layouts anchor to the edges
// and fit within 640 units of width.
class LevelHudKit {
public:
    static constexpr float kCanvasHeight = 1440;
    static constexpr float kMargin = 24;

    // A non-interactive bar: a dark rounded track with a rounded fill (and no handle).
    static engine::Slider& Bar(engine::Transform& parent, const char* name, engine::Color fill, float inset = 6);
    // A draggable slider: track (placed by the caller `trackHeight` tall), fill and a round
    // handle of `handleSize`.
    static engine::Slider& DragSlider(engine::Transform& parent, const char* name, engine::Color fill,
                                      float trackHeight, float handleSize);
    // A full-screen layer with a dark scrim that takes the presses meant for the screen below.
    static engine::GameObject& Overlay(engine::Transform& parent, const char* name, engine::Color scrim);
    // A rounded window with a light rim, `size` units, centred `offset` from the parent's centre.
    static engine::Image& Window(engine::Transform& parent, const char* name, glm::vec2 size, glm::vec2 offset,
                                 engine::Color color);
    // A disc with a darker rim: badges and round buttons.
    static engine::Image& Badge(engine::Transform& parent, const char* name, float size, engine::Color color);

    // "pop": a short swell of the object's scale (counters, buy buttons, cards).
    static std::shared_ptr<const engine::AnimatorController> Pop();
    // "Open" swells a panel in, "Close" shrinks it away (the shop).
    static std::shared_ptr<const engine::AnimatorController> OpenClose();
    // Plays a swell-in once when the object is shown (end panels, the card panel's title).
    static std::shared_ptr<const engine::AnimatorController> Appear();
    // A slow breathing loop (the tap-to-start caption).
    static std::shared_ptr<const engine::AnimatorController> Breathe();
    // The transition circle: bool "on" grows it over the screen before a scene change (0.45 s);
    // the opening reveal is LevelHudReveal's, on real time.
    static std::shared_ptr<const engine::AnimatorController> TransitionCircle();

    static engine::Color Darker(engine::Color c, float k);
};

}  // namespace game::scenes
