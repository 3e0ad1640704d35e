#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label over the element's rectangle; the renderer lays out and rasterises it.
class Text : public Graphic {
public:
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // Wrap long lines at the rectangle's width; otherwise they run past it.
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiples of the font's line height
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;  // canvas units; 0 draws no outline

    Text() = default;
    explicit Text(std::string_view initial) : text_(initial) {}

    const std::string& text() const { return text_; }
    // Reuses the string's storage, so a label rewritten every frame allocates only when it grows.
    void SetText(std::string_view value) { text_.assign(value); }

private:
    std::string text_;
};

}  // namespace engine
