#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

using engine::Random;

namespace {

// Every test draws from its own seeded stream and leaves the global one as it found it.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Random::GetState(); }
    void TearDown() override { Random::SetState(previous_); }

private:
    Random::State previous_;
};

// A mixed run of every kind of draw, as game code makes them.
std::vector<float> DrawMixed() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
        const glm::vec2 c = Random::insideUnitCircle();
        out.insert(out.end(), {c.x, c.y});
        const glm::vec3 s = Random::onUnitSphere();
        out.insert(out.end(), {s.x, s.y, s.z});
    }
    return out;
}

}  // namespace

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = DrawMixed();
    Random::InitState(42);
    EXPECT_EQ(DrawMixed(), first);
    Random::InitState(43);
    EXPECT_NE(DrawMixed(), first);
}

TEST_F(RandomTest, SequenceIsFixedAcrossBuildsAndPlatforms) {
    // A replay recorded on one device must play the same on another: these are the generator's
    // outputs for seed 42, and any change to the algorithm or the seeding shows up here.
    Random::InitState(42);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(Random::NextUInt());
    Random::InitState(42);
    const int first = Random::Range(0, 100);
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
    EXPECT_EQ(first, 76);
}

TEST_F(RandomTest, GeneratorMatchesThePublishedPcg32Sequence) {
    // The reference PCG32 demo seeds with initstate 42 and sequence 54 and prints these outputs.
    constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
    const std::uint64_t increment = (54u << 1u) | 1u;
    std::uint64_t state = 0u * kMultiplier + increment;
    state = (state + 42u) * kMultiplier + increment;
    Random::SetState({state, increment});
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 6; ++i) raw.push_back(Random::NextUInt());
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu,
                                               0xcbed606eu}));
}

TEST_F(RandomTest, StateCanBeSavedAndRestored) {
    Random::InitState(5);
    Random::Range(0, 10);
    const Random::State saved = Random::GetState();
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i) expected.push_back(Random::Range(0, 1 << 20));

    // Something else uses the stream in between (a test world's own generator, say).
    Random::InitState(999);
    Random::value();

    Random::SetState(saved);
    EXPECT_EQ(Random::GetState(), saved);
    std::vector<int> replayed;
    for (int i = 0; i < 10; ++i) replayed.push_back(Random::Range(0, 1 << 20));
    EXPECT_EQ(replayed, expected);
}

TEST_F(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::InitState(1);
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-3, 2}, Case{10, 11}, Case{-7, 0}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST_F(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, WidestIntRangeStaysInBoundsAndUsesBothSigns) {
    Random::InitState(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, IntRangeIsUniform) {
    // Six buckets of a range that does not divide 2^32, to expose modulo bias.
    Random::InitState(11);
    int counts[6] = {};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 6)];
    for (int count : counts) EXPECT_NEAR(count, kDraws / 6, 400);
}

TEST_F(RandomTest, FloatRangeIsInclusive) {
    Random::InitState(8);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        const float r = Random::Range(3.0f, -2.0f);  // reversed bounds span the same interval
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, ValueReachesBothEndsOfTheUnitInterval) {
    // value() has 2^24 equally likely steps including 0 and 1; a generator that divides by 2^24
    // (or by 2^32) would never give 1. The search is deterministic for this seed.
    Random::InitState(2);
    bool sawZero = false, sawOne = false;
    double sum = 0.0;
    constexpr int kLimit = 1 << 26;
    int draws = 0;
    for (; draws < kLimit && !(sawZero && sawOne); ++draws) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
        sum += v;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST_F(RandomTest, PointsInAndOnTheUnitShapes) {
    Random::InitState(21);
    float longestCircle = 0.0f, longestBall = 0.0f;
    glm::vec2 circleMean(0.0f);
    glm::vec3 sphereMean(0.0f);
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 c = Random::insideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        longestCircle = std::max(longestCircle, glm::length(c));
        circleMean += c;

        const glm::vec3 b = Random::insideUnitSphere();
        ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
        longestBall = std::max(longestBall, glm::length(b));

        const glm::vec3 s = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
        sphereMean += s;

        const glm::quat q = Random::rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    // Spread over the whole shape, centred on the origin.
    EXPECT_GT(longestCircle, 0.99f);
    EXPECT_GT(longestBall, 0.99f);
    EXPECT_LT(glm::length(circleMean / static_cast<float>(kDraws)), 0.05f);
    EXPECT_LT(glm::length(sphereMean / static_cast<float>(kDraws)), 0.05f);
}

TEST_F(RandomTest, ShapeDrawsAreFixedAcrossBuildsAndPlatforms) {
    // Seed 42's first point of each shape, bit for bit, as every build must draw it: x from the
    // first draw, then y, z (and w). A point built from draws in one constructor call,
    // vec3(draw(), draw(), draw()), takes the order the compiler evaluates arguments in (GCC
    // gave these points mirrored, x and z swapped, against clang), and the same seed then
    // dropped gems differently in each build.
    Random::InitState(42);
    const glm::vec2 circle = Random::insideUnitCircle();
    const glm::vec3 ball = Random::insideUnitSphere();
    const glm::vec3 sphere = Random::onUnitSphere();
    const glm::quat turn = Random::rotation();
    struct Case {
        const char* shape;
        std::vector<float> drawn, expected;
    };
    const Case cases[] = {
        {"insideUnitCircle", {circle.x, circle.y}, {0.523116589f, -0.163825452f}},
        {"insideUnitSphere", {ball.x, ball.y, ball.z}, {-0.181679904f, 0.592016459f, 0.671380043f}},
        {"onUnitSphere", {sphere.x, sphere.y, sphere.z}, {-0.50511837f, 0.775930285f, 0.377872437f}},
        {"rotation (x, y, z, w)", {turn.x, turn.y, turn.z, turn.w},
         {-0.42751646f, 0.177160934f, -0.0778388977f, 0.883054256f}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.drawn, c.expected) << c.shape;
}
