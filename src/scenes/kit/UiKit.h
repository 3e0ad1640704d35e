#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::scenes {

// Small builders for authored screens: every element is a child object with a RectTransform,
// placed in canvas units (the reference canvas is 1080 x 1920). They only create and place;
// behaviour is wired by the screen's builder.
class UiKit {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // An empty element under `parent`, centred, 100 x 100.
    static engine::GameObject& Element(engine::Transform& parent, std::string name);
    // Anchors, pivot, position of the pivot from the anchor point, and size delta.
    static engine::RectTransform& Place(engine::GameObject& element, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                        glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    // A fixed-size element centred on `anchor` (0..1 of the parent) plus `offset`.
    static engine::RectTransform& PlaceAt(engine::GameObject& element, glm::vec2 anchor, glm::vec2 offset,
                                          glm::vec2 size);
    // Fills the parent minus insets (canvas units).
    static engine::RectTransform& Fill(engine::GameObject& element, float left = 0, float bottom = 0, float right = 0,
                                       float top = 0);

    // A rounded (9-slice) panel; `sprite` may name another sprite ("white" for a flat box).
    static engine::Image& Panel(engine::Transform& parent, std::string name, engine::Color color,
                                std::string sprite = "rounded_rect");
    // Bold white text with a dark outline by default, centred in its rectangle.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string text, int fontSize,
                               engine::Color color = engine::Color::white(),
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);
    // A sprite icon of `size`, keeping its aspect; not a pointer target.
    static engine::Image& Icon(engine::Transform& parent, std::string name, std::string sprite, glm::vec2 size);
    // A rounded button with a centred label (the child "Label"); returns the Button, whose
    // target graphic is the button's panel.
    static engine::Button& Button(engine::Transform& parent, std::string name, std::string label, engine::Color color,
                                  int fontSize = 44);
    // The label made by Button.
    static engine::Text* ButtonLabel(engine::Button& button);
};

}  // namespace game::scenes
