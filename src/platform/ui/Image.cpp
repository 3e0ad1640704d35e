/*
 * Stores the fill amount within 0..1; NaN is refused beforehand, because clamping has no sound
 * result for it.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace engine {

void Image::SetFillAmount(float value) {
    if (std::isnan(value)) {
        Log::Warning("Image: fill amount is not a number; keeping " + std::to_string(fillAmount_) + ".");
        return;
    }
    fillAmount_ = Mathf::Clamp01(value);
}

}  // namespace engine
