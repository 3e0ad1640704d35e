/*
 * Walks the enabled root canvases of a scene and turns their images and texts into calls on a
 * UiRenderer. Draw collects the roots, opens the pass and refreshes each layout before DrawTree
 * recurses through the nodes; DrawGraphics then emits what sits on a node. Layout rectangles have
 * y running up from the bottom while the UiRenderer takes them from the top, so they are flipped
 * on the way out. ui_, height_ and roots_ are set by Draw for the helpers and are meant for that
 * one call.
 */
#include "platform/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/TextStyle.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

TextAlignH HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return TextAlignH::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return TextAlignH::Center;
        default: return TextAlignH::Right;
    }
}

TextAlignV VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextAlignV::Top;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return TextAlignV::Middle;
        default: return TextAlignV::Bottom;
    }
}

// A Filled image shows the share `amount` of its sprite: the rectangle and the texture window
// shrink together. Radial fills are drawn as vertical ones (bottom up).
void CropForFill(const Image& image, Sprite& sprite, Rect& rect) {
    const float amount = image.fillAmount();
    const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
    if (horizontal) {
        // With amount 0.25 and a width of 200 the cut is 150: filling from the left keeps x and a
        // width of 50, filling from the right also moves x by 150, and the texture window loses
        // the same three quarters.
        const float cut = rect.width * (1 - amount);
        const float uvCut = (sprite.uvMax.x - sprite.uvMin.x) * (1 - amount);
        rect.width -= cut;
        if (image.fillOrigin == 1) {  // fills from the right
            rect.x += cut;
            sprite.uvMin.x += uvCut;
        } else {
            sprite.uvMax.x -= uvCut;
        }
    } else {
        const float cut = rect.height * (1 - amount);
        const float uvCut = (sprite.uvMax.y - sprite.uvMin.y) * (1 - amount);
        rect.height -= cut;
        // Testing the method as well keeps radial fills bottom up even when their fillOrigin is 1.
        const bool fromTop = image.fillMethod == Image::FillMethod::Vertical && image.fillOrigin == 1;
        if (fromTop) {
            rect.y += cut;
            sprite.uvMax.y -= uvCut;  // uv y runs down the atlas: the top stays
        } else {
            sprite.uvMin.y += uvCut;  // keep the bottom part of the sprite
        }
    }
    sprite.border = glm::vec4(0);
}

}  // namespace

TextRect CanvasRenderer::ToTopLeft(float x, float y, float w, float h) const {
    // On a target 1080 high, a box at y 100 with height 50 gets a top of 1080 - 150 = 930.
    return TextRect{x, static_cast<float>(height_) - (y + h), w, h};
}

float CanvasRenderer::PixelsPerUnit(const RectTransform& node) {
    const Canvas* canvas = node.canvas();
    if (!canvas) return 1.0f;
    // The root canvas's own scale maps canvas units to the screen (overlay) or to its camera's
    // plane; what the node's scale adds on top is relative to it.
    const float canvasScale = canvas->transform().lossyScale().y;
    // A collapsed canvas would mean dividing by zero; the 0 returned makes Place report nothing to
    // draw.
    if (std::fabs(canvasScale) < 1e-12f) return 0.0f;
    const glm::vec3 nodeScale = node.transform().lossyScale();
    // With a scale factor of 2 and a canvas scale of 2, a node whose overall scale is 1 has a
    // relative scale of 0.5 and gets 1 pixel per unit.
    const float relative = std::min(std::fabs(nodeScale.x), std::fabs(nodeScale.y)) / std::fabs(canvasScale);
    return canvas->scaleFactor() * relative;
}

bool CanvasRenderer::Place(const Text& text, int targetHeight, PlacedText& out) {
    const RectTransform* rt = text.gameObject().GetComponent<RectTransform>();
    if (!rt || text.text().empty()) return false;
    const float scale = PixelsPerUnit(*rt);
    // out is untouched on both failure paths, since nothing is written before this check.
    if (scale <= 0) return false;
    const Rect r = rt->ScreenRect();
    out.rect = TextRect{r.x, static_cast<float>(targetHeight) - (r.y + r.height), r.width, r.height};
    TextStyle& style = out.style;
    style.size = static_cast<float>(text.fontSize) * scale;
    style.color = text.drawColor();
    style.alignH = HorizontalOf(text.alignment);
    style.alignV = VerticalOf(text.alignment);
    style.wrap = text.wrap;
    style.lineSpacing = text.lineSpacing;
    style.outlineWidth = text.outlineWidth * scale;
    style.outlineColor = text.outlineColor;
    // The outline fades with its text: an outline alpha of 0.8 on text at 0.5 becomes 0.4.
    style.outlineColor.a *= style.color.a;
    out.weight = text.bold ? FontWeight::Bold : FontWeight::Regular;
    return true;
}

bool CanvasRenderer::Draw(Scene& scene, UiRenderer& ui, int width, int height) {
    CanvasRegistry* registry = scene.FindSystem<CanvasRegistry>();
    if (!registry || registry->count() == 0) return false;
    ui_ = &ui;
    height_ = height;
    roots_.clear();
    registry->VisitTopmostFirst([this](Canvas& c) {
        if (c.isRootCanvas() && c.isActiveAndEnabled()) roots_.push_back(&c);
        return false;
    });
    // Leaving before Begin keeps Begin and End paired when the scene has no usable canvas.
    if (roots_.empty()) return false;
    ui.Begin(width, height);
    // Collected topmost first, so walking backwards paints the topmost canvas last, over the
    // others.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        Canvas& canvas = **it;
        canvas.RefreshLayout();
        DrawTree(canvas.transform());
    }
    ui.End();
    return true;
}

void CanvasRenderer::DrawTree(Transform& node) {
    if (!node.gameObject().activeInHierarchy()) return;
    // Drawn before the clip is pushed, so a node's own graphics are not cut by its own mask.
    DrawGraphics(node);
    RectMask* mask = node.GetComponent<RectMask>();
    RectTransform* rt = node.GetComponent<RectTransform>();
    const bool clips = mask && mask->isActiveAndEnabled() && rt;
    if (clips) {
        Rect r = rt->ScreenRect();
        ui_->PushClip(ToTopLeft(r.x, r.y, r.width, r.height));
    }
    for (Transform* child : node.children()) DrawTree(*child);
    // Uses the value worked out before the children were drawn, so each push has exactly one pop.
    if (clips) ui_->PopClip();
}

void CanvasRenderer::DrawGraphics(Transform& node) {
    RectTransform* rt = node.GetComponent<RectTransform>();
    if (!rt) return;
    for (const auto& component : node.gameObject().components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        const Color color = graphic->drawColor();
        if (color.a <= 0.001f) continue;
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            Rect r = rt->ScreenRect();
            // A copy, since cropping and the border reset below change it for this draw alone.
            Sprite sprite =
                image->sprite().empty() ? SpriteFactory::Get("white") : SpriteFactory::Get(image->sprite().name);
            if (image->type == Image::Type::Filled) {
                if (image->fillAmount() <= 0) continue;
                CropForFill(*image, sprite, r);
            } else if (image->preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
                const float aspect = sprite.size.x / sprite.size.y;
                // A square sprite in a 200 by 100 box takes this branch: the width drops to 100
                // and x moves by 50, so the sprite stays centred.
                if (r.width / r.height > aspect) {
                    const float w = r.height * aspect;
                    r.x += (r.width - w) * 0.5f;
                    r.width = w;
                } else {
                    const float h = r.width / aspect;
                    r.y += (r.height - h) * 0.5f;
                    r.height = h;
                }
            }
            // Types other than Simple and Filled keep their border for DrawSprite.
            if (image->type == Image::Type::Simple) sprite.border = glm::vec4(0);
            ui_->DrawSprite(sprite, ToTopLeft(r.x, r.y, r.width, r.height), color);
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            if (!Place(*text, height_, placed_)) continue;
            ui_->DrawText(text->text(), placed_.rect, placed_.style, placed_.weight);
        }
    }
}

}  // namespace engine
