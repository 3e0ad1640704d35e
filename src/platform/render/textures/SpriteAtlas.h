#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/textures/PixelImage.h"
#include "platform/render/textures/Sprite.h"
#include "platform/render/StringHash.h"
#include "platform/render/textures/Texture.h"

namespace engine {

// Packs sprite images into one RGBA texture (shelf packing, 4 px gutters so mipmaps do not
// bleed). Pixels live on the CPU; the GPU texture is made on first use of texture().
class SpriteAtlas {
public:
    explicit SpriteAtlas(int width = 1024, int height = 1024);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies `image` in; false (logged) when it does not fit or the name is taken.
    bool Add(std::string_view name, const PixelImage& image, const glm::vec4& border = glm::vec4(0.0f));
    // Places a sprite of width x height pixels exactly where Add would, without pixels (they
    // come later, all at once, through ReplacePixels). Same refusals as Add.
    bool Place(std::string_view name, int width, int height, const glm::vec4& border = glm::vec4(0.0f));
    // Replaces every pixel of the atlas (an image of the atlas's own size, as image() gives).
    void ReplacePixels(PixelImage image);
    // nullptr when absent.
    const Sprite* Find(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

    const PixelImage& image() const { return image_; }
    // Pixel rectangle of a sprite inside image(): x, y (top-left), width, height.
    glm::ivec4 PixelRect(const Sprite& sprite) const;
    // GPU texture; needs a current GL context. Uploaded again after any Add.
    const Texture& texture() const;

private:
    // The pixel origin (top-left) of a new sprite's place, or x < 0 when refused (logged).
    glm::ivec2 Reserve(std::string_view name, int width, int height, const glm::vec4& border);

    PixelImage image_;
    int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;
    std::vector<std::string> names_;
    mutable std::unique_ptr<Texture> texture_;
    mutable bool dirty_ = true;
};

}  // namespace engine
