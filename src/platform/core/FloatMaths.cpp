#include "platform/core/FloatMaths.h"

#include <cmath>

// The C library's names, so that every caller in the program lands here. Each rounds the double
// result once.
extern "C" {
float sinf(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosf(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
// GNU's pair of the two above: compilers merge a sinf and a cosf of the same angle into it.
void sincosf(float x, float* s, float* c) {
    *s = static_cast<float>(std::sin(static_cast<double>(x)));
    *c = static_cast<float>(std::cos(static_cast<double>(x)));
}
float acosf(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
float asinf(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
float atan2f(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
}

namespace engine {

void FloatMaths::Install() {}

}  // namespace engine
