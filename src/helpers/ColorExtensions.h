#pragma once

#include "platform/core/Color.h"

namespace Tavik::Helpers {

// Copies of a colour with some channels replaced; the argument is never changed.
class ColorExtensions {
public:
    static engine::Color SetR(engine::Color c, float value);
    static engine::Color SetG(engine::Color c, float value);
    static engine::Color SetB(engine::Color c, float value);
    static engine::Color SetA(engine::Color c, float value);
    // Red, green and blue of `refColor` with the alpha of `c`: recolour something while keeping
    // how transparent it currently is (for example during a fade).
    static engine::Color ChangeColorExceptA(engine::Color c, engine::Color refColor);
};

}  // namespace Tavik::Helpers
