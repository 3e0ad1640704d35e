#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Camera;

// The root of a user-interface tree. A root canvas places its own Transform every frame so that
// its children's world positions are on the screen: in ScreenSpaceOverlay world units are screen
// pixels (origin bottom-left); in ScreenSpaceCamera the canvas is a plane `planeDistance` in
// front of `worldCamera` that fills its view (with no camera it falls back to overlay). Its
// RectTransform's size is the screen size divided by the scale factor of the CanvasScaler on the
// same object (1 without one). A canvas below another canvas only groups; the root sorts.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws on top and is hit first
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;  // world units in front of worldCamera

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;

    // Pixels this canvas covers (the screen, or its camera's pixel rect).
    glm::vec2 pixelSize() const;
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 size() const { return pixelSize() / scaleFactor(); }

    // The world point on the canvas plane under a screen point, and back.
    glm::vec3 ScreenToCanvasPlane(glm::vec2 screenPoint) const;
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;

    // Places the root, sizes it to the screen, and walks the tree below when it may have changed
    // since the last walk (a transform took a new parent, a RectTransform was made or destroyed):
    // RectTransform setters lay out their own subtree at once, so an unchanged tree costs no walk.
    // Runs in Update and LateUpdate and before drawing; call it after changing the screen size
    // mid-frame. Allocation-free.
    void RefreshLayout();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { RefreshLayout(); }
    void LateUpdate() override { RefreshLayout(); }

private:
    const Camera* PlaneCamera() const;
    bool registered_ = false;
    // The hierarchy and RectTransform counts at the last walk; a walk is due when either moved.
    bool walked_ = false;
    std::uint64_t walkedParentChanges_ = 0;
    std::uint64_t walkedRectGeneration_ = 0;
};

}  // namespace engine
