/*
 * Packs sprites into one image on shelves, left to right and then downwards, and gives each its
 * texture coordinates. Pixels arrive with each sprite, or in one go for rectangles placed
 * beforehand. Changes mark the image dirty, and the texture is rebuilt from it when next asked
 * for.
 */
#include "platform/render/textures/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr int kGutter = 4;  // pixels between sprites
}

SpriteAtlas::SpriteAtlas(int width, int height) : image_(std::max(width, 1), std::max(height, 1)) {}

bool SpriteAtlas::Add(std::string_view name, const PixelImage& image, const glm::vec4& border) {
    if (image.empty()) {
        Log::Warning("SpriteAtlas: empty image for '" + std::string(name) + "'");
        return false;
    }
    const glm::ivec2 origin = Reserve(name, image.width, image.height, border);
    if (origin.x < 0) return false;
    // Copied row by row, since an atlas row is wider than the sprite's.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image_.At(origin.x, origin.y + y), image.At(0, y), static_cast<size_t>(image.width) * 4);
    return true;
}

// Reserves the rectangle without writing pixels; ReplacePixels can supply them later.
bool SpriteAtlas::Place(std::string_view name, int width, int height, const glm::vec4& border) {
    if (width <= 0 || height <= 0) {
        Log::Warning("SpriteAtlas: empty image for '" + std::string(name) + "'");
        return false;
    }
    return Reserve(name, width, height, border).x >= 0;
}

// The size must match because sprites already placed hold coordinates divided by the atlas's width
// and height.
void SpriteAtlas::ReplacePixels(PixelImage image) {
    if (image.width != image_.width || image.height != image_.height) {
        Log::Warning("SpriteAtlas: replacement pixels of another size ignored");
        return;
    }
    image_ = std::move(image);
    dirty_ = true;
}

glm::ivec2 SpriteAtlas::Reserve(std::string_view name, int width, int height, const glm::vec4& border) {
    if (sprites_.find(name) != sprites_.end()) {
        Log::Warning("SpriteAtlas: sprite '" + std::string(name) + "' already exists");
        return {-1, -1};
    }
    // In an atlas 64 wide, two 20-pixel sprites land at x 4 and 28 and leave the cursor at 48; a
    // third needs 48 + 20 + 4 = 72, so it opens a new shelf.
    if (cursorX_ + width + kGutter > image_.width) {
        cursorX_ = 0;
        cursorY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // Tested after the wrap, so the height is measured from the shelf the sprite would sit on.
    if (width + 2 * kGutter > image_.width || cursorY_ + height + 2 * kGutter > image_.height) {
        Log::Error("SpriteAtlas: no room for '" + std::string(name) + "'");
        return {-1, -1};
    }
    const int x0 = cursorX_ + kGutter, y0 = cursorY_ + kGutter;
    cursorX_ += width + kGutter;
    shelfHeight_ = std::max(shelfHeight_, height + kGutter);

    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(name);
    sprite->atlas = this;
    // Half-texel inset keeps linear filtering inside the sprite's own pixels.
    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    sprite->uvMin = {(x0 + 0.5f) / w, (y0 + 0.5f) / h};
    sprite->uvMax = {(x0 + width - 0.5f) / w, (y0 + height - 0.5f) / h};
    sprite->size = {static_cast<float>(width), static_cast<float>(height)};
    sprite->border = border;
    sprites_.emplace(sprite->name, std::move(sprite));
    names_.emplace_back(name);
    dirty_ = true;
    return {x0, y0};
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

// Undoes the half-texel inset: x 4 in an atlas 64 wide was stored as 4.5 / 64, which gives 4.5 -
// 0.5 + 0.01 = 4.01, cut to 4. The 0.01 keeps a float error from cutting it to 3.
glm::ivec4 SpriteAtlas::PixelRect(const Sprite& sprite) const {
    const int x = static_cast<int>(sprite.uvMin.x * image_.width - 0.5f + 0.01f);
    const int y = static_cast<int>(sprite.uvMin.y * image_.height - 0.5f + 0.01f);
    return {x, y, static_cast<int>(sprite.size.x), static_cast<int>(sprite.size.y)};
}

const Texture& SpriteAtlas::texture() const {
    if (!texture_) texture_ = std::make_unique<Texture>();
    // Several changes between two calls cost one rebuild.
    if (dirty_) {
        texture_->Create(image_, true, false);
        dirty_ = false;
    }
    return *texture_;
}

}  // namespace engine
