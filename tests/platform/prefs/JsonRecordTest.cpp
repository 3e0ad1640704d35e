/*
 * Writes a small record to JSON and reads it back, then feeds the reader unusable texts. A failed
 * read must return false, give a reason and leave the target as it was.
 */
#include "platform/prefs/JsonRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Members declared out of alphabetical order, so a sorted writer would show.
struct Sample {
    int zeta = 0;
    std::string alpha;
    float mid = 0.f;
    std::vector<int> items;
    // Lets the tests compare whole records, so one changed member is enough to fail.
    bool operator==(const Sample&) const = default;
};
SHAFTFIRE_JSON_RECORD(Sample, zeta, alpha, mid, items)

TEST(JsonRecordTest, WritesCompactJsonInDeclarationOrderAndReadsItBack) {
    // 0.5 has an exact binary form, so both the text and the value read back can be compared
    // exactly.
    Sample sample{3, "a b", 0.5f, {1, -2}};
    const std::string text = engine::JsonRecord::ToJson(sample);
    EXPECT_EQ(text, R"({"zeta":3,"alpha":"a b","mid":0.5,"items":[1,-2]})");

    Sample back;
    std::string error;
    ASSERT_TRUE(engine::JsonRecord::FromJson(text, back, &error)) << error;
    EXPECT_EQ(back, sample);
    // Order and spacing of input do not matter when reading.
    ASSERT_TRUE(engine::JsonRecord::FromJson(R"( { "items" : [], "mid": 1, "alpha": "", "zeta": -1 } )", back));
    // The float member accepts the integer text 1, and the call above shows that the error
    // argument may be left out.
    EXPECT_EQ(back, (Sample{-1, "", 1.f, {}}));
}

TEST(JsonRecordTest, BadTextIsReportedWithAReasonAndLeavesTheTargetUnchanged) {
    const char* texts[] = {"",
                           "{",
                           "[]",
                           "null",
                           R"({"zeta":1})",
                           R"({"zeta":"1","alpha":"","mid":0,"items":[]})",
                           R"({"zeta":1,"alpha":"","mid":0,"items":{}})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Starts from values found in none of the texts. The last text has a good zeta of 1 before
        // its bad items, so a reader that filled the target as it went would leave 1 here instead
        // of 9.
        Sample target{9, "keep", 2.f, {9}};
        std::string error;
        EXPECT_FALSE(engine::JsonRecord::FromJson(text, target, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target, (Sample{9, "keep", 2.f, {9}}));
    }
}

}  // namespace
