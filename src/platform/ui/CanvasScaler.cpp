/*
 * Turns a screen size into the number of pixels one canvas unit covers, from the scaler's settings
 * alone. Nothing is cached, so a changed setting counts on the next call. Sizes and factors at or
 * below zero end in a warning and scale 1.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (scaleFactor > 0) return scaleFactor;
        Log::Warning("CanvasScaler: scale factor must be above 0; using 1.");
        return 1.0f;
    }
    // Has to come before the logarithms and ratios below, which have no finite value for a zero
    // size.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPixels.x <= 0 || screenPixels.y <= 0) {
        Log::Warning("CanvasScaler: reference resolution and screen size must be above 0; using scale 1.");
        return 1.0f;
    }
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:  // the whole reference layout fits on screen
            return std::min(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
        case ScreenMatchMode::Shrink:  // the reference layout covers the screen
            return std::max(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
        case ScreenMatchMode::MatchWidthOrHeight:
        // 1600x600 against 800x600 gives logs 1 and 0; a match of 0.5 blends them to 0.5, so the
        // scale is 2^0.5, about 1.41.
        default: return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
    }
}

}  // namespace engine
