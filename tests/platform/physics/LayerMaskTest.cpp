/*
 * Checks the table of layer names and the bit masks built from it. Names map to indices 0 to 31,
 * and a mask has one bit set per named layer. The table is shared by the whole process, so the
 * fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/physics/LayerMask.h"

using namespace engine;

namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    // Without this, "Enemy" on layer 8 would still be there for later tests.
    void TearDown() override { LayerMask::ResetLayerNames(); }
    TestWorld world;  // captures the log
};

TEST_F(LayerMaskTest, StartsWithTheStandardNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(7), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerMaskTest, RegisteredNamesBuildMasks) {
    LayerMask::SetLayerName(8, "Enemy");
    LayerMask::SetLayerName(31, "Collectable");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("enemy"), -1);  // names are exact
    EXPECT_EQ(LayerMask::GetMask("Enemy").value, 1 << 8);
    // The shifts are unsigned because layer 31 uses the sign bit of an int. The mask comes out
    // negative, and Contains must still find the bit.
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Collectable", "Default").value,
              static_cast<int>((1u << 8) | (1u << 31) | 1u));
    EXPECT_TRUE(LayerMask::GetMask("Collectable").Contains(31));
    EXPECT_FALSE(LayerMask::GetMask("Collectable").Contains(8));
}

TEST_F(LayerMaskTest, UnknownNamesAndBadIndicesAreRefusedWithALogLine) {
    world.ExpectLog(engine::LogLevel::Warning, "'Nowhere'");
    world.ExpectLog(engine::LogLevel::Error, "'TooFar'");
    // The unknown name adds no bit and the rest of the list still counts: UI alone gives 1 << 5.
    EXPECT_EQ(LayerMask::GetMask("Nowhere", "UI").value, 1 << 5);
    EXPECT_TRUE(world.log().Contains("Nowhere", LogLevel::Warning));
    // One past the last layer, 31: the name is refused and cannot be looked up afterwards.
    LayerMask::SetLayerName(32, "TooFar");
    EXPECT_TRUE(world.log().Contains("TooFar", LogLevel::Error));
    EXPECT_EQ(LayerMask::NameToLayer("TooFar"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by an empty name
}

}  // namespace
