#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas over its object's RectTransform. The renderer draws
// color x tint; selectables (Button) drive the tint so that `color` stays what game code set.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether pointer hits stop at this graphic. Hits ignore alpha, as a clear hit zone needs.
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }
    Color drawColor() const { return color * tint_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // True when this graphic would take a pointer at `screenPoint`: active, enabled, a hit
    // target, and the point inside its rectangle.
    virtual bool Raycast(glm::vec2 screenPoint) const;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
