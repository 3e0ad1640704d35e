/*
 * Each setter overwrites one channel of its by-value copy and returns that copy, so the caller
 * must use the result; values are stored here without clamping.
 */
#include "helpers/ColorExtensions.h"

namespace Tavik::Helpers {

engine::Color ColorExtensions::SetR(engine::Color c, float value) {
    c.r = value;
    return c;
}

engine::Color ColorExtensions::SetG(engine::Color c, float value) {
    c.g = value;
    return c;
}

engine::Color ColorExtensions::SetB(engine::Color c, float value) {
    c.b = value;
    return c;
}

engine::Color ColorExtensions::SetA(engine::Color c, float value) {
    c.a = value;
    return c;
}

engine::Color ColorExtensions::ChangeColorExceptA(engine::Color c, engine::Color refColor) {
    return {refColor.r, refColor.g, refColor.b, c.a};
}

}  // namespace Tavik::Helpers
