/*
 * Uploads CPU pixels to an OpenGL ES texture, as RGBA or as a single channel, and sets its
 * wrapping and filtering. Both create methods generate the id when there is none and reuse it
 * afterwards, so a new upload keeps the same id. Creating, binding and destroying a texture all
 * need its GL context to be current.
 */
#include "platform/render/textures/Texture.h"

#include <GLES3/gl3.h>

#include <span>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/textures/MipChain.h"

namespace engine {

namespace {

// Uploads the averaged levels below level 0 and limits sampling to them.
void UploadMipLevels(const std::vector<MipChain::Level>& levels, GLenum internalFormat, GLenum format) {
    // GL level 0 is the full image, so levels[0] goes to level 1.
    for (size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), static_cast<GLint>(internalFormat), levels[i].width,
                     levels[i].height, 0, format, GL_UNSIGNED_BYTE, levels[i].texels.data());
    // Must match what was uploaded: a chain that stops before 1x1 would otherwise be incomplete
    // and could not be sampled with mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
}

}  // namespace

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

bool Texture::Create(const PixelImage& image, bool mipmapped, bool repeat) {
    // A refused image leaves an earlier upload as it was. The cast comes first so the product is
    // computed in size_t, not int.
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Warning("Texture: empty or short image; texture not made");
        return false;
    }
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mipmapped) {
        UploadMipLevels(MipChain::Build(image.pixels, image.width, image.height, 4), GL_RGBA8, GL_RGBA);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Also replaces the limit that an earlier mipmapped upload to the same id may have set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    width_ = image.width;
    height_ = image.height;
    return true;
}

bool Texture::CreateAlpha(int width, int height, const unsigned char* bytes, int mipLevels) {
    if (width <= 0 || height <= 0 || !bytes) return false;
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows of one-byte texels follow each other without padding; under GL's default alignment of
    // 4, a width of 5 would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipLevels > 0) {
        const std::span<const unsigned char> texels(bytes, static_cast<size_t>(width) * height);
        UploadMipLevels(MipChain::Build(texels, width, height, 1, mipLevels), GL_R8, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    width_ = width;
    height_ = height;
    return true;
}

// Leaves `unit` active, so a later create call binds its texture there too. While the id is still
// 0 this unbinds the unit.
void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
