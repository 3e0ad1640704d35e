/*
 * Checks that the list helpers behave like the array ones, by drawing 200 elements through each
 * from the same seed and comparing the two sequences.
 */
#include "helpers/ListExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "helpers/ArrayExtensions.h"
#include "platform/core/Random.h"

using Tavik::Helpers::ArrayExtensions;
using Tavik::Helpers::ListExtensions;

TEST(ListExtensionsTest, RandomElementMatchesTheArrayForm) {
    const engine::Random::State previous = engine::Random::GetState();
    const std::vector<char> list{'a', 'b', 'c'};

    engine::Random::InitState(99);
    std::vector<char> fromList;
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        fromList.push_back(ListExtensions::GetRandomElement(list));
        seen.insert(fromList.back());
    }
    // Going back to the same seed replays the same random stream, so the sequences match only if
    // both forms use it in the same way.
    engine::Random::InitState(99);
    std::vector<char> fromArray;
    for (int i = 0; i < 200; ++i) fromArray.push_back(ArrayExtensions::GetRandomElement(list));

    EXPECT_EQ(fromList, fromArray);
    EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c'}));
    EXPECT_EQ(ListExtensions::GetRandomElement(list, 1, 1), 'b');
    EXPECT_EQ(ListExtensions::GetRandomElement(std::vector<char>{}), '\0');
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<char>*>(nullptr)));
    // The checks above are EXPECTs, which do not end the test, so a failed one still lets the
    // shared random state be put back.
    engine::Random::SetState(previous);
}
