#pragma once

#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRef.h"

namespace engine {

// A sprite drawn over the element's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top; radial fills
    // 0 = bottom, 1 = right, 2 = top, 3 = left.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    Image() = default;
    explicit Image(SpriteRef initialSprite) : sprite_(std::move(initialSprite)) {}

    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(const SpriteRef& value) { sprite_ = value; }
    void SetSprite(std::string_view name) { sprite_.name.assign(name); }

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (the share of the sprite shown by a Filled image).
    void SetFillAmount(float value);

private:
    SpriteRef sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
