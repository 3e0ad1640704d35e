#pragma once

#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"

namespace engine {

class Canvas;
class RectTransform;
class Scene;
class Text;
class Transform;
class UiRenderer;

// A label as the canvas pass lays it out: its style in target pixels and its rectangle from the
// target's top-left corner.
struct PlacedText {
    TextStyle style;
    TextRect rect;
    FontWeight weight = FontWeight::Regular;
};

// Draws every enabled root canvas of a scene through a UiRenderer, lowest sortingOrder first.
// Inside a canvas the tree is drawn in order (a parent before its children, later siblings on
// top); a RectMask clips what is below it. Images resolve their sprite by name; texts are laid
// out at the scale their rectangle is drawn at, so a label grows and shrinks with its panel.
class CanvasRenderer {
public:
    // True when a UI pass ran (the scene has an enabled root canvas); the pass's counters are
    // then the UiRenderer's stats().
    bool Draw(Scene& scene, UiRenderer& ui, int width, int height);

    // Target pixels one canvas unit of `node` covers: its root canvas's scale factor times every
    // local scale from the canvas down to the node (the smaller of x and y). 0 when collapsed.
    static float PixelsPerUnit(const RectTransform& node);
    // How `text` is laid out on a target `targetHeight` pixels tall (as Draw does it); false when
    // there is nothing to draw (no text, no RectTransform, scaled to nothing).
    static bool Place(const Text& text, int targetHeight, PlacedText& out);

private:
    void DrawTree(Transform& node);
    void DrawGraphics(Transform& node);
    TextRect ToTopLeft(float x, float y, float w, float h) const;

    UiRenderer* ui_ = nullptr;
    int height_ = 0;
    std::vector<Canvas*> roots_;  // reused every frame
    PlacedText placed_;
};

}  // namespace engine
