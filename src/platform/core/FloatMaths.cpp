#include "platform/core/FloatMaths.h"

#include <atomic>
#include <cmath>

namespace {

// Counted so that a test can see whose sines Bullet computes. Atomic: the sound worker and the
// GL driver's threads call these too.
std::atomic<std::uint64_t> g_calls{0};

float Rounded(double value) {
    g_calls.fetch_add(1, std::memory_order_relaxed);
    return static_cast<float>(value);
}

}  // namespace

// The C library's names, so that every caller in the program lands here.
extern "C" {
float sinf(float x) { return Rounded(std::sin(static_cast<double>(x))); }
float cosf(float x) { return Rounded(std::cos(static_cast<double>(x))); }
// GNU's pair of the two above: compilers merge a sinf and a cosf of the same angle into it.
void sincosf(float x, float* s, float* c) {
    *s = Rounded(std::sin(static_cast<double>(x)));
    *c = Rounded(std::cos(static_cast<double>(x)));
}
float acosf(float x) { return Rounded(std::acos(static_cast<double>(x))); }
float asinf(float x) { return Rounded(std::asin(static_cast<double>(x))); }
float atan2f(float y, float x) { return Rounded(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float powf(float x, float y) { return Rounded(std::pow(static_cast<double>(x), static_cast<double>(y))); }
}

namespace engine {

void FloatMaths::Install() {}

std::uint64_t FloatMaths::calls() { return g_calls.load(std::memory_order_relaxed); }

}  // namespace engine
