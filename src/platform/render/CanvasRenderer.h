#pragma once

#include <vector>

namespace engine {

class Canvas;
class Scene;
class Transform;
class UiRenderer;
struct TextRect;

// Draws every enabled root canvas of a scene through a UiRenderer, lowest sortingOrder first.
// Inside a canvas the tree is drawn in order (a parent before its children, later siblings on
// top); a RectMask clips what is below it. Images resolve their sprite by name; texts are laid
// out at the canvas's scale.
class CanvasRenderer {
public:
    // True when a UI pass ran (the scene has an enabled root canvas); the pass's counters are
    // then the UiRenderer's stats().
    bool Draw(Scene& scene, UiRenderer& ui, int width, int height);

private:
    void DrawTree(Transform& node, float scale);
    void DrawGraphics(Transform& node, float scale);
    TextRect ToTopLeft(float x, float y, float w, float h) const;

    UiRenderer* ui_ = nullptr;
    int height_ = 0;
    std::vector<Canvas*> roots_;  // reused every frame
};

}  // namespace engine
