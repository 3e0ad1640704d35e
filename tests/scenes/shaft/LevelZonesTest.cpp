// The floor's two pads as a player walks between them: the character's zone search keeps the
// zone it is filling while it still touches any zone, so a straight walk from the shop to the
// start pad must pass a point where it touches neither, or the start pad never fills.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "character/CharacterTrigger.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/shaft/LevelWorld.h"

TEST(LevelZonesTest, AStraightWalkFromTheShopToTheStartPadLeavesBothPadsOnTheWay) {
    for (int sceneIndex = 1; sceneIndex <= 3; ++sceneIndex) {
        engine::TestWorld world;
        game::scenes::RegisterLevelScenes();
        ASSERT_TRUE(world.LoadScene(sceneIndex));
        world.Step(2);
        auto* senses = world.scene().FindObjectOfType<game::CharacterTrigger>(true);
        engine::GameObject* start = world.scene().Find("StartZone");
        engine::GameObject* shop = world.scene().Find("ShopZone");
        ASSERT_TRUE(senses && start && shop);
        const glm::vec3 from = shop->transform().position();
        const glm::vec3 to = start->transform().position();
        const float height = senses->transform().position().y - from.y;  // the search runs at the character
        bool touchedNeither = false;
        std::array<engine::Collider*, game::CharacterTrigger::kColliderBufferSize> found{};
        for (int step = 0; step <= 100 && !touchedNeither; ++step) {
            glm::vec3 p = from + (to - from) * (static_cast<float>(step) / 100.0f);
            p.y += height;
            touchedNeither = engine::Physics::OverlapSphereNonAlloc(p, senses->radius, found, senses->fillLayer) == 0;
        }
        EXPECT_TRUE(touchedNeither) << "scene " << sceneIndex << ": the pads are too close to leave one for the other";
    }
}

// The pads count exactly inside their rings: a character whose centre is just inside the ring
// fills the pad, one just outside does not, in every direction.
TEST(LevelZonesTest, APadCountsExactlyInsideItsRing) {
    engine::TestWorld world;
    game::scenes::RegisterLevelScenes();
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(2);
    auto* senses = world.scene().FindObjectOfType<game::CharacterTrigger>(true);
    ASSERT_NE(senses, nullptr);
    const float height = senses->transform().position().y;
    std::array<engine::Collider*, game::CharacterTrigger::kColliderBufferSize> found{};
    for (const char* name : {"StartZone", "ShopZone"}) {
        engine::GameObject* pad = world.scene().Find(name);
        ASSERT_NE(pad, nullptr);
        engine::Transform* ring = pad->transform().Find("Ring");
        ASSERT_NE(ring, nullptr);
        const glm::vec3 centre = pad->transform().position();
        for (float degrees = 0; degrees < 360; degrees += 45) {
            const glm::vec3 way(std::cos(glm::radians(degrees)), 0, std::sin(glm::radians(degrees)));
            struct Case {
                float distance;
                bool counts;
            };
            for (Case c : {Case{game::scenes::ShaftLayout::kPadRadius - 0.05f, true},
                           Case{game::scenes::ShaftLayout::kPadRadius + 0.05f, false}}) {
                glm::vec3 p = centre + way * c.distance;
                p.y = height;
                const int n = engine::Physics::OverlapSphereNonAlloc(p, senses->radius, found, senses->fillLayer);
                EXPECT_EQ(n > 0, c.counts) << name << " at " << c.distance << " m, " << degrees << " degrees";
            }
        }
        // The ring is drawn to exactly that edge, and its breath never reaches past it.
        for (int frame = 0; frame < 60; ++frame) {
            world.Step();
            EXPECT_LE(ring->localScale().x, 1.0f) << name;
        }
    }
}
