/*
 * Checks the numbers of a ride three ways: against a hand-written table for levels 1 to 9, by
 * comparing neighbouring levels, and by counting the rows of the CSV dump. No world or scene is
 * opened, so the tests rest only on what the static calls return.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "scenes/shaft/RideFacts.h"

using game::scenes::RideFacts;

// The level tables' comments describe each level in words; these are the words, checked
// against the numbers.
TEST(RideFactsTest, EachLevelBringsTheBossesItsCommentPromises) {
    struct Case {
        int level;
        int bosses;
        bool loop;
        // Cycles through 0 to 3 as (level - 1) % 4, so level 5 is back at 0 with loop set.
        int entry;
    };
    for (const Case& c :
         {Case{1, 0, false, 0}, Case{2, 0, false, 1}, Case{3, 1, false, 2}, Case{4, 2, false, 3}, Case{5, 1, true, 0},
          Case{6, 2, true, 1}, Case{7, 1, true, 2}, Case{8, 2, true, 3}, Case{9, 1, true, 0}}) {
        const RideFacts f = RideFacts::For(c.level);
        EXPECT_EQ(f.bosses, c.bosses) << "level " << c.level;
        EXPECT_EQ(f.loop, c.loop) << "level " << c.level;
        EXPECT_EQ(f.entry, c.entry) << "level " << c.level;
        EXPECT_EQ(f.waves, 5) << "level " << c.level;
    }
}

TEST(RideFactsTest, TheFirstFourLevelsGrowInNumbersAndHealthAndTheLoopIsHarderStill) {
    // Starts at 2 because each level is compared with the one before; the last pass sets level 5,
    // the first of the loop, against level 4.
    for (int level = 2; level <= 5; ++level) {
        const RideFacts before = RideFacts::For(level - 1);
        const RideFacts now = RideFacts::For(level);
        EXPECT_GT(now.enemies, before.enemies) << "level " << level;
        EXPECT_GT(now.healthHigh, before.healthHigh) << "level " << level;
        EXPECT_GT(now.ExpectedTotalHealth(), before.ExpectedTotalHealth()) << "level " << level;
        // Expected health lies between every enemy at the floor and every one at the top.
        EXPECT_GE(now.regularHealth, now.enemies * now.healthLow);
        EXPECT_LE(now.regularHealth, now.enemies * now.healthHigh);
    }
    // Levels 5 and 9 are one cycle of four apart and share entry 0.
    EXPECT_EQ(RideFacts::For(9).ExpectedTotalHealth(), RideFacts::For(5).ExpectedTotalHealth()) << "the loop repeats";
}

TEST(RideFactsTest, TheTablesDumpHasARowPerLevelAndOnePerShopPrice) {
    std::istringstream csv(RideFacts::TablesCsv(6));
    std::string line;
    // Starting at -1 cancels the header: seven lines give 6. The blank line that ends the first
    // table is consumed uncounted, so the next loop begins at the second header.
    int levelRows = -1;  // the header
    while (std::getline(csv, line) && !line.empty()) ++levelRows;
    // Counts to the end of the text, so a trailing blank line would add a row.
    int priceRows = -1;
    while (std::getline(csv, line)) ++priceRows;
    EXPECT_EQ(levelRows, 6);
    EXPECT_EQ(priceRows, 16) << "a price for every upgrade level 0 to 15";
}
