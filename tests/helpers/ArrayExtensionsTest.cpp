/*
 * Checks the array helpers by running tables of small arrays through insertion, removal and
 * swapping, and by drawing random elements many times. Each table row starts from a fresh array,
 * calls the helper once and compares the whole result, so a rejected index must leave the array
 * exactly as it was. Add and Remove rows also compare the captured error log. The random tests
 * depend on the fixture's fixed seed, which makes their counts repeat from run to run.
 */
#include "helpers/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

using Tavik::Helpers::ArrayExtensions;

namespace {

// Captures the log and runs on a private, seeded random stream; both are put back afterwards.
class ArrayExtensionsTest : public ::testing::Test {
protected:
    // Log capture and random state are global, so whatever was active is kept first and handed
    // back in TearDown.
    void SetUp() override {
        previousCapture_ = engine::Log::SetCapture(&log);
        previousRandom_ = engine::Random::GetState();
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        engine::Random::SetState(previousRandom_);
        engine::Log::SetCapture(previousCapture_);
    }

    engine::LogCapture log;

private:
    engine::LogCapture* previousCapture_ = nullptr;
    engine::Random::State previousRandom_;
};

// One row for Add or Remove. The index goes to the helper unchanged, and logsError works both
// ways: false means that the message must be absent.
struct EditCase {
    std::vector<int> initial;
    int index;
    std::vector<int> expected;
    bool logsError;
};

}  // namespace

// Add accepts 0 up to and including the size, plus -1 for "append". With three elements, 3 and -1
// both put the 9 last, while 4 and -2 are refused.
TEST_F(ArrayExtensionsTest, AddInsertsAppendsOrRejects) {
    const EditCase cases[] = {
        {{1, 2, 3}, 1, {1, 9, 2, 3}, false},
        {{1, 2, 3}, 0, {9, 1, 2, 3}, false},
        {{1, 2, 3}, -1, {1, 2, 3, 9}, false},
        {{1, 2, 3}, 3, {1, 2, 3, 9}, false},
        {{}, 0, {9}, false},
        {{}, -1, {9}, false},
        // Other negatives and indexes past the end change nothing (no stray default element).
        {{1, 2, 3}, -2, {1, 2, 3}, true},
        {{1, 2, 3}, 4, {1, 2, 3}, true},
        {{}, 1, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " on size " + std::to_string(c.initial.size()));
        log.Clear();
        std::vector<int> array = c.initial;
        ArrayExtensions::Add(array, 9, c.index);
        EXPECT_EQ(array, c.expected);
        EXPECT_EQ(log.Contains("Add: index " + std::to_string(c.index), engine::LogLevel::Error), c.logsError);
    }
}

// Unlike Add, -1 is no shorthand for the end here, and an index equal to the size is refused,
// because there is no element at that place to drop.
TEST_F(ArrayExtensionsTest, RemoveDropsOnlyAValidIndex) {
    const EditCase cases[] = {
        {{1, 2, 3}, 0, {2, 3}, false},
        {{1, 2, 3}, 1, {1, 3}, false},
        {{1, 2, 3}, 2, {1, 2}, false},
        {{7}, 0, {}, false},
        // Out of range: nothing is removed, not even the last element.
        {{1, 2, 3}, 3, {1, 2, 3}, true},
        {{1, 2, 3}, 5, {1, 2, 3}, true},
        {{1, 2, 3}, -1, {1, 2, 3}, true},
        {{7}, 1, {7}, true},
        {{7}, -1, {7}, true},
        {{}, 0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " on size " + std::to_string(c.initial.size()));
        log.Clear();
        std::vector<int> array = c.initial;
        ArrayExtensions::Remove(array, c.index);
        EXPECT_EQ(array, c.expected);
        EXPECT_EQ(log.Contains("Remove: index " + std::to_string(c.index), engine::LogLevel::Error), c.logsError);
    }
}

// Both indexes must be valid for anything to move: 0 and 3 on three elements leaves even element 0
// in place. Equal indexes are allowed and change nothing.
TEST_F(ArrayExtensionsTest, SwapExchangesOnlyValidIndexes) {
    struct SwapCase {
        int from, to;
        std::vector<int> expected;
    };
    const SwapCase cases[] = {
        {0, 2, {3, 2, 1}}, {2, 0, {3, 2, 1}}, {1, 1, {1, 2, 3}},
        {0, 3, {1, 2, 3}}, {3, 0, {1, 2, 3}}, {-1, 1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " <-> " + std::to_string(c.to));
        std::vector<int> array{1, 2, 3};
        ArrayExtensions::Swap(array, c.from, c.to);
        EXPECT_EQ(array, c.expected);
    }
}

// The value is a string literal while the elements are std::string, so Add has to accept a value
// type other than the element type.
TEST_F(ArrayExtensionsTest, AddWorksWithConvertibleValues) {
    std::vector<std::string> names{"a", "c"};
    ArrayExtensions::Add(names, "b", 1);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

// 4000 draws over four elements should give about 1000 each. The accepted range of 801 to 1199 is
// more than seven standard deviations (about 27) wide on either side, so only a real bias fails
// it.
TEST_F(ArrayExtensionsTest, RandomElementWithDefaultsCoversTheWholeArray) {
    const std::vector<int> array{10, 20, 30, 40};
    std::map<int, int> seen;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++seen[ArrayExtensions::GetRandomElement(array)];
    // This has to come before the loop: a value that was never drawn has no entry in the map, so
    // the loop would not notice it.
    ASSERT_EQ(seen.size(), 4u) << "every element, the last included, must be drawn";
    for (const auto& [value, count] : seen) {
        EXPECT_GT(count, kDraws / 4 - 200) << value;
        EXPECT_LT(count, kDraws / 4 + 200) << value;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ArrayExtensionsTest, RandomElementRespectsBounds) {
    const std::vector<int> array{10, 20, 30, 40};
    std::map<int, int> seen;
    // The lower bound is included and the upper one is not: 1 and 3 select indexes 1 and 2, which
    // hold 20 and 30.
    for (int i = 0; i < 500; ++i) ++seen[ArrayExtensions::GetRandomElement(array, 1, 3)];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen.count(20), 0u);
    EXPECT_GT(seen.count(30), 0u);

    // Equal bounds give the element at `from`; a one-element array gives its element.
    EXPECT_EQ(ArrayExtensions::GetRandomElement(array, 2, 2), 30);
    EXPECT_EQ(ArrayExtensions::GetRandomElement(std::vector<int>{7}), 7);
    const std::vector<int> pair{1, 2};
    bool sawSecond = false;
    // With fair draws, missing the second element 100 times in a row has a chance of 1 in 2^100,
    // so a failure means that the last index is out of reach.
    for (int i = 0; i < 100; ++i) sawSecond |= ArrayExtensions::GetRandomElement(pair) == 2;
    EXPECT_TRUE(sawSecond);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ArrayExtensionsTest, RandomElementOfNothingOrBadBoundsIsDefault) {
    EXPECT_EQ(ArrayExtensions::GetRandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "an empty array is an ordinary case";

    const std::vector<int> array{10, 20, 30};
    struct Bounds {
        int from, to;
    };
    // On three elements these are a start past the end, a negative start, an end past the size,
    // reversed bounds, and equal bounds at 3, where no element exists. The default 0 is not in the
    // array, so it cannot be mistaken for a drawn element.
    for (const Bounds b : {Bounds{3, -1}, Bounds{-1, 2}, Bounds{0, 4}, Bounds{2, 1}, Bounds{3, 3}}) {
        SCOPED_TRACE(std::to_string(b.from) + ".." + std::to_string(b.to));
        log.Clear();
        EXPECT_EQ(ArrayExtensions::GetRandomElement(array, b.from, b.to), 0);
        EXPECT_TRUE(log.Contains("GetRandomElement", engine::LogLevel::Error));
    }
}

TEST_F(ArrayExtensionsTest, IsNullOrEmpty) {
    const std::vector<int> empty;
    const std::vector<int> one{1};
    // The cast gives nullptr a vector type; a bare nullptr would not say which element type is
    // meant.
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(&empty));
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(&one));
    EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(one));
}
