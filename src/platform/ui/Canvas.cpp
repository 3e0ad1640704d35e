/*
 * Registers canvases for their scene and lays out each canvas tree from its root. Enabling adds
 * the canvas to the registry and refreshes it at once. RefreshLayout places the root either on a
 * plane in front of a camera or directly in screen pixels, sets its scale and size, and walks the
 * rects only if something changed since the last walk.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void CanvasRegistry::Add(Canvas& canvas) {
    // A canvas added again gets a new, higher order number and no second entry.
    Remove(canvas);
    entries_.push_back({&canvas, nextOrder_++});
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(entries_, [&](const Entry& e) { return e.canvas == &canvas; });
}

void CanvasRegistry::SortTopmostFirst() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
        // Among equal sorting orders the one added last comes first: orders 0, 5, 5 sort to third,
        // second, first.
        return a.order > b.order;
    });
}

void Canvas::OnEnable() {
    scene().GetSystem<CanvasRegistry>().Add(*this);
    registered_ = true;
    // Forces a full walk on enable, even if the change counters still match.
    walked_ = false;
    RefreshLayout();
}

void Canvas::OnDisable() {
    if (registered_) scene().GetSystem<CanvasRegistry>().Remove(*this);
    registered_ = false;
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent so that this canvas does not find itself.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on to the top of the hierarchy, because the last canvas found is the outermost one.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas()); }

const Camera* Canvas::PlaneCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    // Without a camera this is null, and the canvas then behaves as a plain screen overlay.
    return worldCamera.get();
}

glm::vec2 Canvas::pixelSize() const {
    if (const Camera* cam = PlaneCamera()) return {cam->pixelRect().z, cam->pixelRect().w};
    return Input::screenSize();
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const float s = scaler->ComputeScaleFactor(pixelSize());
    // A zero, negative or NaN factor becomes 1, so the canvas does not collapse or flip.
    return s > 0 ? s : 1.0f;
}

glm::vec3 Canvas::ScreenToCanvasPlane(glm::vec2 screenPoint) const {
    if (const Camera* cam = PlaneCamera()) return cam->ScreenToWorldPoint({screenPoint, planeDistance});
    return {screenPoint, 0};
}

glm::vec2 Canvas::WorldToScreenPoint(glm::vec3 world) const {
    if (const Camera* cam = PlaneCamera()) return glm::vec2(cam->WorldToScreenPoint(world));
    return glm::vec2(world);
}

void Canvas::RefreshLayout() {
    if (!isRootCanvas()) return;  // the root lays out the whole tree
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float scale = scaleFactor();
    Transform& t = transform();
    if (const Camera* cam = PlaneCamera()) {
        const Transform& ct = cam->transform();
        // Height of the camera's view at the plane: 60 degrees at distance 10 gives 20 * tan(30°),
        // about 11.55 units, or about 0.0107 units per pixel on 1080 pixels.
        const float worldHeight = 2 * planeDistance * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        const float unitsPerPixel = pixelSize().y > 0 ? worldHeight / pixelSize().y : 1.0f;
        t.SetPositionAndRotation(ct.position() + ct.forward() * planeDistance, ct.rotation());
        t.SetLocalScale(glm::vec3(unitsPerPixel * scale));
    } else {
        const glm::vec2 pixels = pixelSize();
        // One unit is one pixel here, so a 1920 x 1080 screen puts the centre at (960, 540).
        t.SetPositionAndRotation({pixels * 0.5f, 0}, glm::quat(1, 0, 0, 0));
        t.SetLocalScale(glm::vec3(scale));
    }
    // The position set above is the centre of the screen or view, which is right only with a
    // centred pivot.
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size()) rt->SetSizeDelta(size());
    // Both counters are read after the writes above but before the walk, so a change counted
    // during the walk causes another one on the next call.
    const std::uint64_t parentChanges = Transform::parentChangeCount();
    const std::uint64_t rectGeneration = RectTransform::generation();
    if (walked_ && parentChanges == walkedParentChanges_ && rectGeneration == walkedRectGeneration_) return;
    rt->RefreshLayout();
    walked_ = true;
    walkedParentChanges_ = parentChanges;
    walkedRectGeneration_ = rectGeneration;
}

}  // namespace engine
