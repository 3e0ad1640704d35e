/*
 * Copies pixels from the currently bound read frame buffer into an image, and can save that image
 * as a PNG. WritePng goes through Read and treats an empty image as failure, so nothing reaches
 * the disk after a failed read-back.
 */
#include "platform/render/Screenshot.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

PixelImage Screenshot::Read(int width, int height) {
    if (width <= 0 || height <= 0) return PixelImage();
    PixelImage image(width, height);
    // Rows must be packed without padding: under an alignment of 8, a 3-pixel row of 12 bytes
    // would take 16 and overrun the image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    while (glGetError() != GL_NO_ERROR) {}  // only report our own failure
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("Screenshot: glReadPixels failed");
        return PixelImage();
    }
    // GL rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swapping mirrored pairs needs only half the rows: with height 5, rows 0-4 and 1-3 trade
    // places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = image.pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = image.pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

bool Screenshot::WritePng(const std::string& path, int width, int height) {
    const PixelImage image = Read(width, height);
    if (image.empty()) return false;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
