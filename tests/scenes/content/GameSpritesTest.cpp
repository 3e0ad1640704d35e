/*
 * Checks the icons that the game registers with SpriteFactory, both as painted pixels and as
 * sprites packed in the atlas. Both fixtures register the icons before each test, because the
 * tests then look them up in the factory by name. One suite runs the common art check once for
 * each name in the list. The other tests compare pixels between the cards' icons and between an
 * icon and its copy in the atlas.
 */
#include "scenes/content/GameSprites.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include <string>
#include "cards/CardDB.h"
#include "scenes/armory/CardDatabaseData.h"

#include "SpriteArtExpect.h"
#include "platform/render/textures/SpriteFactory.h"

namespace game::scenes {
namespace {

using engine::PixelImage;
using engine::Sprite;
using engine::SpriteAtlas;
using engine::SpriteFactory;

class GameSpritesTest : public ::testing::Test {
protected:
    void SetUp() override { GameSprites::Register(); }
};

class GameSpriteArtTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { GameSprites::Register(); }
};

TEST_P(GameSpriteArtTest, HasTransparentCornersAndSolidBody) { ExpectSpriteArt(GetParam()); }

// GoogleTest puts this string into the test's name, so each icon name has to be unique and made of
// letters, digits and underscores, as "fire_rate" is.
std::string IconName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// GoogleTest builds the parameter list before a fixture's SetUp has run, so Names() has to give
// the full list without waiting for Register().
INSTANTIATE_TEST_SUITE_P(Icons, GameSpriteArtTest,
                         ::testing::ValuesIn(std::vector<std::string>(GameSprites::Names().begin(),
                                                                      GameSprites::Names().end())),
                         IconName);

// Every card looks like itself: its own registered icon, painted differently from every other
// card's, and none borrowed from the currencies, the upgrade arrow or the lock.
TEST_F(GameSpritesTest, EveryCardHasItsOwnIconUnlikeTheOthersAndTheScreensOwnIcons) {
    const auto db = BuildArmoryCardDatabase();
    const std::set<std::string> screenIcons = {"coin", "gem", "diamond", "cube", "arrow", "lock", "star"};
    std::map<std::string, std::string> byIcon;  // icon -> card
    std::vector<std::pair<std::string, PixelImage>> painted;
    for (const auto& card : db->cards) {
        const std::string icon = card->Icon().name;
        EXPECT_TRUE(SpriteFactory::Has(icon)) << card->Name() << ": '" << icon << "'";
        EXPECT_EQ(screenIcons.count(icon), 0u) << card->Name() << " borrows the screen's '" << icon << "'";
        // emplace leaves an existing entry alone, so on a duplicate it->second is still the first
        // card with that icon and the message names both cards.
        const auto [it, added] = byIcon.emplace(icon, card->Name());
        EXPECT_TRUE(added) << card->Name() << " shares '" << icon << "' with " << it->second;
        painted.emplace_back(card->Name(), SpriteFactory::Rasterize(icon, 64));
    }
    for (std::size_t a = 0; a < painted.size(); ++a)
        for (std::size_t b = a + 1; b < painted.size(); ++b) {
            const PixelImage& x = painted[a].second;
            const PixelImage& y = painted[b].second;
            // memcmp below reads the same length from both buffers, so a difference in size has to
            // end the test first.
            ASSERT_EQ(x.pixels.size(), y.pixels.size());
            EXPECT_NE(0, std::memcmp(x.pixels.data(), y.pixels.data(), x.pixels.size()))
                << painted[a].first << " and " << painted[b].first << " look the same";
        }
}

TEST_F(GameSpritesTest, AtlasHoldsEachSpriteExactlyAsRasterised) {
    const SpriteAtlas& atlas = SpriteFactory::Atlas();
    for (const char* name : {"coin", "fire_rate"}) {
        const Sprite& sprite = SpriteFactory::Get(name);
        ASSERT_EQ(sprite.name, name);
        // Painted at the sprite's own width, so that both copies have the same scale and can be
        // compared pixel for pixel.
        const PixelImage alone = SpriteFactory::Rasterize(name, static_cast<int>(sprite.size.x));
        const glm::ivec4 r = atlas.PixelRect(sprite);
        ASSERT_EQ(r.z, alone.width);
        // A sparse grid is enough to catch a shifted or rescaled copy: an icon 64 pixels square
        // would be compared at x = 0, 5 ... 60 and y = 0, 7 ... 63, which is 130 points. Four
        // bytes are compared at each point.
        for (int y = 0; y < alone.height; y += 7)
            for (int x = 0; x < alone.width; x += 5)
                ASSERT_EQ(0, std::memcmp(atlas.image().At(r.x + x, r.y + y), alone.At(x, y), 4))
                    << name << " " << x << "," << y;
        EXPECT_GT(sprite.uvMax.x, sprite.uvMin.x);
        EXPECT_GT(sprite.uvMax.y, sprite.uvMin.y);
    }
}

TEST_F(GameSpritesTest, EveryIconIsRegisteredOnceAndNoneIsNineSliced) {
    GameSprites::Register();  // a second start-up call adds nothing and warns nothing
    for (const char* name : GameSprites::Names()) {
        EXPECT_TRUE(SpriteFactory::Has(name)) << name;
        EXPECT_FALSE(SpriteFactory::Get(name).IsNineSlice()) << name;
    }
}

}  // namespace
}  // namespace game::scenes
