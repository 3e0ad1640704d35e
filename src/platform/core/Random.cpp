#include "platform/core/Random.h"

#include <cmath>

namespace engine {

namespace {

// PCG32 (XSH RR output, 64-bit LCG state) with the reference multiplier.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Stream selector used for every seed; must be odd.
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
// Seed of the stream before anyone calls InitState, so an unseeded run is still reproducible.
constexpr std::uint32_t kDefaultSeed = 0x5EEDu;

Random::State MakeState(std::uint32_t seed) {
    // Seeding as the reference generator does: step once, mix in the seed, step again.
    Random::State s{0, kIncrement};
    s.state = s.state * kMultiplier + s.increment;
    s.state += seed;
    s.state = s.state * kMultiplier + s.increment;
    return s;
}

Random::State g_state = MakeState(kDefaultSeed);

// 24 random bits as a float in [0, 1]: every step is exactly representable, and both ends occur.
float UnitInclusive() { return static_cast<float>(Random::NextUInt() >> 8) / 16777215.0f; }

// Float in [-1, 1], both ends included.
float SignedUnit() { return UnitInclusive() * 2.0f - 1.0f; }

// N signed units as a vector, x drawn first. Never pass draws straight to a constructor,
// `vec3(SignedUnit(), SignedUnit(), SignedUnit())`: the order in which a call's arguments are
// evaluated is unspecified, GCC draws z first and clang x first, and the same seed then plays
// differently in each build.
template <int N>
glm::vec<N, float> SignedUnits() {
    glm::vec<N, float> p;
    for (int i = 0; i < N; ++i) p[i] = SignedUnit();
    return p;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { g_state = MakeState(seed); }

Random::State Random::GetState() { return g_state; }

void Random::SetState(const State& state) {
    g_state = state;
    // An even increment would shorten the period drastically; it only arises from a bad state.
    g_state.increment |= 1u;
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = g_state.state;
    g_state.state = old * kMultiplier + g_state.increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span fits 32 unsigned bits even for the widest int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift with rejection of the biased low part (Lemire), so every index is equally likely.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    const float t = UnitInclusive();
    // Pin the ends so that rounding in the blend cannot step past either bound.
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

float Random::value() { return UnitInclusive(); }

glm::vec2 Random::insideUnitCircle() {
    // Rejection from the square keeps the disc uniform and needs no trigonometry, whose last bits
    // vary between maths libraries. About 1.27 tries on average.
    for (;;) {
        const glm::vec2 p = SignedUnits<2>();
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p = SignedUnits<3>();
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const glm::vec3 p = SignedUnits<3>();
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points very near the centre have no reliable direction.
        if (lengthSquared <= 1.0f && lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

glm::quat Random::rotation() {
    for (;;) {
        const float x = SignedUnit(), y = SignedUnit(), z = SignedUnit(), w = SignedUnit();
        const float lengthSquared = x * x + y * y + z * z + w * w;
        // Uniform in the 4D ball, projected onto its surface, is uniform over rotations.
        if (lengthSquared <= 1.0f && lengthSquared > 1e-6f) {
            const float inv = 1.0f / std::sqrt(lengthSquared);
            return glm::quat(w * inv, x * inv, y * inv, z * inv);
        }
    }
}

}  // namespace engine
