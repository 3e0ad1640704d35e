#pragma once

#include "platform/render/textures/PixelImage.h"

namespace engine {

// A GPU RGBA8 texture (repeat wrap). Needs a current GL context to create.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Uploads `image`; `mipmapped` = trilinear filtering, else nearest. False for an empty image.
    bool Create(const PixelImage& image, bool mipmapped, bool repeat = true);
    // One-channel texture (font distance atlas); `bytes` is width * height.
    // One channel. `mipLevels` > 0 adds that many averaged levels below the image (a glyph
    // atlas drawn small samples its footprint instead of skipping thin strokes).
    bool CreateAlpha(int width, int height, const unsigned char* bytes, int mipLevels = 0);

    unsigned int id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return id_ != 0; }
    void Bind(int unit) const;

private:
    unsigned int id_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
