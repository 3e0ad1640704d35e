#include "scenes/shaft/LevelPickups.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "currencies/GemController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/kit/CurrencyPickups.h"
#include "scenes/shaft/GemRest.h"

namespace game::scenes {

namespace {

struct GemLook {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

const GemLook& Look() {
    static const GemLook look = [] {
        using engine::MeshFactory;
        const engine::Color green{0.30f, 0.92f, 0.42f, 1};
        GemLook l;
        l.mesh = MeshFactory::Combine({
            {MeshFactory::Sphere(0.12f, 6, 3), glm::scale(glm::mat4(1.0f), {1, 1.25f, 1}), green},
            {MeshFactory::Cylinder(0.075f, 0.025f, 6), glm::translate(glm::mat4(1.0f), {0, 0.13f, 0}),
             engine::Color{0.72f, 1.0f, 0.76f, 1}},
        });
        // Lit per vertex: a stone is a few pixels across and its facets are flat, so per-pixel
        // light shows nothing more, while a floor strewn with them made hundreds of small
        // triangles shade the costly way.
        l.material =
            std::make_shared<engine::Material>("LevelGem", engine::Color::white(), engine::Shading::VertexLit);
        l.material->emission = engine::Color{0.04f, 0.22f, 0.07f, 1};  // glows a little in the dark shaft
        l.material->smoothness = 0.85f;
        return l;
    }();
    return look;
}

void BuildGem(engine::GameObject& root) {
    const GemLook& look = Look();
    root.SetLayer(CurrencyPickups::kPickupLayer);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(2);  // the ledger's burst push is sized for 2 kg
    // Bullet takes drag as the share of speed lost per second (1 would stop a fall dead):
    // a light drag for the flight, a heavy spin damping so the stone settles and can sleep.
    body.SetDrag(0.3f);
    body.SetAngularDrag(0.95f);
    root.AddComponent<GemRest>();
    // The pull to the character at the ride's end, switched on then (GemController::Pull).
    root.AddComponent<GemController>().SetEnabled(false);
    engine::GameObject& visual = root.scene().CreateGameObject("Body", &root.transform());
    visual.SetLayer(CurrencyPickups::kPickupLayer);
    visual.SetTag("Collectable");
    auto& renderer = visual.AddComponent<engine::MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.SetMaterial(look.material);
    renderer.castShadows = false;
    // Smaller than the stone: neighbours in a pile touch less, so there are fewer contacts.
    visual.AddComponent<engine::BoxCollider>(glm::vec3(0.16f, 0.2f, 0.16f));
}

}  // namespace

engine::Prefab LevelPickups::GemTemplate() { return engine::Prefab("LevelGemPickup", BuildGem); }

}  // namespace game::scenes
