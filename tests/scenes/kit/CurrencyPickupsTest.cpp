/*
 * Checks the templates for dropped currency bodies and for the floating icon, and then the
 * function that connects a currency ledger to them. The first tests instantiate a template in a
 * bare TestWorld and inspect or simulate the result. The last one takes a ready scene with a
 * ledger, camera and canvas, configures it twice with different canvas modes, and reads back what
 * the ledger holds.
 */
#include <gtest/gtest.h>

#include "currencies/CurrenciesHandler.h"
#include "currencies/FlightTestScene.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/kit/CurrencyPickups.h"

using namespace engine;
using game::CurrencyTypes;
using game::scenes::CurrencyPickups;

namespace {

// Layer names are kept in static state that outlives a TestWorld. Configuring a ledger leaves
// "Collectable" named, so the names are reset after each test to keep them out of the next one.
class CurrencyPickupsTest : public ::testing::Test {
protected:
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(CurrencyPickupsTest, EachCurrencyHasATumblingBodyWithItsOwnLook) {
    TestWorld world;
    // Holds the address of each currency's material. The pairs compared after the loop fail if two
    // currencies share one material object; two separate materials with equal colours would pass.
    const Material* seen[4] = {};
    for (int t = 0; t < 4; ++t) {
        // The cast relies on the currencies having the values 0 to 3, which also serve as indexes
        // into seen.
        const auto type = static_cast<CurrencyTypes>(t);
        Rigidbody* body =
            Instantiate<Rigidbody>(CurrencyPickups::PickupTemplate(type), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(body, nullptr) << ToString(type);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_EQ(body->gameObject().layer(), CurrencyPickups::kPickupLayer);
        auto* box = body->GetComponentInChildren<BoxCollider>();
        auto* renderer = body->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(&box->gameObject(), &body->gameObject()) << "the collector hides the collider's parent: the body";
        EXPECT_TRUE(renderer->mesh && renderer->mesh->IsValid());
        ASSERT_TRUE(renderer->material());
        seen[t] = renderer->material().get();
        // Only gems are picked up by the character.
        EXPECT_EQ(box->CompareTag("Collectable"), type == CurrencyTypes::Gem) << ToString(type);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(seen[a], seen[b]);
}

TEST_F(CurrencyPickupsTest, DroppedPickupsComeToRestOnTheFloor) {
    TestWorld world;
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and resting heights can
    // be read directly from it.
    world.scene()
        .CreateGameObject("Floor")
        .AddComponent<BoxCollider>(glm::vec3(40, 1, 40))
        .transform()
        .SetPosition({0, -0.5f, 0});
    Rigidbody* coin =
        Instantiate<Rigidbody>(CurrencyPickups::PickupTemplate(CurrencyTypes::Coins), {0, 2, 0}, glm::quat(1, 0, 0, 0));
    // Sets the coin spinning, so that the check on angular velocity below shows a tumble dying
    // down and not a body that never turned.
    coin->AddTorque({0, 0, 150});
    world.StepSeconds(3);
    // The tolerance accepts heights from -0.17 to 0.23: a coin still in the air near its start at
    // 2 fails, and so does one that has fallen through the floor.
    EXPECT_NEAR(coin->transform().position().y, 0.03f, 0.2f);
    EXPECT_LT(glm::length(coin->angularVelocity()), 1.0f) << "the tumble settles";
}

TEST_F(CurrencyPickupsTest, TheFloatingIconIsACentredImageThatTakesNoTaps) {
    TestWorld world;
    Image* icon = Instantiate<Image>(CurrencyPickups::FloatingIconTemplate(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->raycastTarget);
    auto* rect = icon->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Both anchors sit on the parent's centre, so the icon does not stretch with its parent and
    // sizeDelta gives its whole size.
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.5f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(0.5f));
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(CurrencyPickups::kIconSize));
}

TEST_F(CurrencyPickupsTest, ConfiguringAStartedLedgerAimsAtTheCountersAndMakesItsPools) {
    // The scene is asked to leave the ledger unconfigured, so that what is checked below comes
    // from the call under test.
    FlightTestScene s(/*configure=*/false);
    game::scenes::ConfigureCurrencyFlights(*s.ledger, *s.layer, *s.camera, *s.canvas);
    EXPECT_EQ(LayerMask::NameToLayer("Collectable"), CurrencyPickups::kPickupLayer);
    EXPECT_FALSE(s.ledger->canvasCam) << "an overlay canvas has no camera of its own";
    EXPECT_EQ(s.ledger->cam.get(), s.camera);
    for (int t = 0; t < 4; ++t) {
        const auto& record = s.ledger->currencies[static_cast<std::size_t>(t)];
        ASSERT_TRUE(record.iconTarget);
        EXPECT_EQ(record.iconTarget->gameObject().name(), "Icon");
        EXPECT_TRUE(record.spawnedObjs.Template() && record.spawnedObjs.Template()->valid());
    }
    // Spawning straight after configuring, with no frame in between, shows that the pools can be
    // used at once.
    s.ledger->Spawn3DCurrency(4, CurrencyTypes::Diamond, {0, 1, 0}, false);
    EXPECT_EQ(s.ActivePickups(CurrencyTypes::Diamond).size(), 4u);

    // A camera canvas's points go through its camera.
    s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    s.canvas->worldCamera = Ref<Camera>(s.camera);
    // The second call on the same ledger has to replace the empty canvasCam that the first one
    // left.
    game::scenes::ConfigureCurrencyFlights(*s.ledger, *s.layer, *s.camera, *s.canvas);
    EXPECT_EQ(s.ledger->canvasCam.get(), s.camera);
}

}  // namespace
