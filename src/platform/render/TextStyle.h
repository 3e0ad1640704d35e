#pragma once

#include "platform/core/Color.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// How a run of text is drawn. Sizes in pixels of the target (UI) or world units (billboards).
struct TextStyle {
    float size = 32.0f;  // em height
    Color color{1, 1, 1, 1};
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;           // break lines at spaces to fit the rect's width
    float lineSpacing = 1.0f;   // multiple of the font's line height
    float outlineWidth = 0.0f;  // same units as size; 0 = no outline
    Color outlineColor{0, 0, 0, 1};
};

// Axis-aligned rectangle; for UI in pixels with y growing downwards from the top-left.
struct TextRect {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace engine
