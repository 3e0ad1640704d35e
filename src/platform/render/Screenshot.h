#pragma once

#include <string>

#include "platform/render/textures/PixelImage.h"

namespace engine {

// Reads back the bound read frame buffer (GlContext::BindReadTarget after EndFrame for
// offscreen; before the swap for windows).
class Screenshot {
public:
    // The lower-left width x height pixels, rows flipped so row 0 is the top. Empty without GL.
    static PixelImage Read(int width, int height);
    // Writes the read-back as PNG; false (logged) when reading or writing fails.
    static bool WritePng(const std::string& path, int width, int height);
};

}  // namespace engine
