#include "scenes/showcase/ShowcaseScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/GlTestContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/content/GameSprites.h"
#include "scenes/kit/SoundBoard.h"

namespace engine {
namespace {

using test::PixelAt;
using test::Rgba;

TEST(SceneRendererShowcase, BuildsAndRendersWithoutWarnings) {
    GlContext* ctx = GlContext::SharedOffscreen();
    if (!ctx) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
    TestWorld world;
    world.app().input().screenSize = {static_cast<float>(ctx->width()), static_cast<float>(ctx->height())};
    game::scenes::GameSprites::Register();  // what start-up does before any scene draws
    game::ShowcaseScene::Register();
    ASSERT_TRUE(world.LoadScene(game::ShowcaseScene::kBuildIndex));
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init());
    PixelImage image;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        ctx->BeginFrame();
        renderer.Draw(world.scene(), ctx->width(), ctx->height());
        image = test::FinishFrame(*ctx);
    }
    // Its controls work: FIRE changes the label, the stick walks the character.
    const RectTransform* fire = world.scene().Find("FireButton")->GetComponent<RectTransform>();
    const Rect fireRect = fire->ScreenRect();
    world.input().Tap({fireRect.x + fireRect.width / 2, fireRect.y + fireRect.height / 2});
    world.Step(3);
    EXPECT_EQ(world.scene().Find("ShotsLabel")->GetComponent<Text>()->text(), "Shots fired: 1");
    const float heroX = world.scene().Find("Character")->transform().position().x;
    const Rect zone = world.scene().Find("JoystickZone")->GetComponent<RectTransform>()->ScreenRect();
    const glm::vec2 from{zone.x + zone.width / 2, zone.y + zone.height / 2};
    world.input().Drag(from, from + glm::vec2(80, 0), 10);
    world.Step(30);
    EXPECT_GT(world.scene().Find("Character")->transform().position().x, heroX + 0.2f);

    SceneManager::UnregisterAll();
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    EXPECT_GT(renderer.drawList().items().size(), 30u);
    EXPECT_GT(renderer.drawList().particles().size(), 10u);
    EXPECT_EQ(renderer.drawList().ribbons().size(), 2u);
    EXPECT_LT(renderer.stats().drawCalls(), 100);
    // Not one flat colour: count distinct coarse colours over a grid.
    int distinct = 0;
    std::vector<int> seen;
    for (int y = 0; y < image.height; y += 16)
        for (int x = 0; x < image.width; x += 16) {
            const Rgba p = PixelAt(image, x, y);
            const int key = (p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32;
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                seen.push_back(key);
                ++distinct;
            }
        }
    EXPECT_GT(distinct, 20);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The showcase is heard: its music loops from the start, FIRE shoots with a sound, and the
// hits it shows over the enemies are heard too.
TEST(ShowcaseScene, PlaysItsMusicAndSoundsItsShotsAndHits) {
    TestWorld world;
    game::ShowcaseScene::Register();
    ASSERT_TRUE(world.LoadScene(game::ShowcaseScene::kBuildIndex));
    world.Step(2);
    game::scenes::SoundBoard* board = game::scenes::SoundBoard::GetInstance();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->musicSource(), nullptr);
    EXPECT_TRUE(board->musicSource()->isPlaying());
    const int before = board->playedCount();
    world.StepSeconds(1.2f);  // the enemies are hit every 0.55 s
    EXPECT_GE(board->playedCount() - before, 2);
    EXPECT_EQ(board->lastPlayed(), "hit");

    const Rect fire = world.scene().Find("FireButton")->GetComponent<RectTransform>()->ScreenRect();
    world.input().Tap({fire.x + fire.width / 2, fire.y + fire.height / 2});
    world.Step(2);
    // The shot and the critical hit it lands, in that order.
    EXPECT_EQ(board->lastPlayed(), "explosion");
    EXPECT_GE(board->playedCount() - before, 4);
    SceneManager::UnregisterAll();
}

}  // namespace
}  // namespace engine
