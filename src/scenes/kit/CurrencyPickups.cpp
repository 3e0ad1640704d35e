#include "scenes/kit/CurrencyPickups.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "currencies/CurrenciesHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Palette.h"

namespace game::scenes {

namespace {

using engine::Color;

// What one currency's pickup looks like and how big its collider is (metres).
struct PickupLook {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    glm::vec3 colliderSize;
    bool collectable;
};

std::shared_ptr<engine::Material> Shiny(const char* name, Color color, Color glow, float smoothness) {
    auto material = std::make_shared<engine::Material>(name, color);
    material->smoothness = smoothness;
    material->SetEmission(glow);  // a little glow keeps small pickups readable in the shade
    return material;
}

glm::mat4 Scaled(glm::vec3 scale) { return glm::scale(glm::mat4(1.0f), scale); }
glm::mat4 Raised(float y) { return glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0)); }

// A gold coin: a rim and a slightly proud, lighter face, 0.4 m across.
PickupLook CoinLook() {
    const Color rim{0.93f, 0.66f, 0.12f, 1};
    const Color face{1.0f, 0.84f, 0.30f, 1};
    auto mesh = engine::MeshFactory::Combine({
        {engine::MeshFactory::Cylinder(0.2f, 0.05f, 28), glm::mat4(1.0f), rim},
        {engine::MeshFactory::Cylinder(0.15f, 0.064f, 28), glm::mat4(1.0f), face},
    });
    return {"CoinPickup",
            mesh,
            Shiny("CoinGold", Color::white(), {0.18f, 0.12f, 0.0f, 1}, 0.8f),
            {0.4f, 0.06f, 0.4f},
            false};
}

// A cyan diamond: an octahedron stretched upright, with a bright girdle.
PickupLook DiamondLook() {
    auto mesh = engine::MeshFactory::Combine({
        {engine::MeshFactory::Sphere(0.18f, 4, 2), Scaled({1, 1.45f, 1}), Palette::diamond},
        {engine::MeshFactory::Cylinder(0.13f, 0.03f, 4), glm::mat4(1.0f), Color{0.8f, 0.97f, 1.0f, 1}},
    });
    return {"DiamondPickup",
            mesh,
            Shiny("DiamondCyan", Color::white(), {0.05f, 0.16f, 0.2f, 1}, 0.9f),
            {0.28f, 0.5f, 0.28f},
            false};
}

// A green gem: a six-sided faceted stone with a flat top.
PickupLook GemLook() {
    const Color green{0.30f, 0.90f, 0.42f, 1};
    auto mesh = engine::MeshFactory::Combine({
        {engine::MeshFactory::Sphere(0.16f, 6, 3), Scaled({1, 1.2f, 1}), green},
        {engine::MeshFactory::Cylinder(0.1f, 0.03f, 6), Raised(0.17f), Color{0.7f, 1.0f, 0.75f, 1}},
    });
    return {"GemPickup",
            mesh,
            Shiny("GemGreen", Color::white(), {0.03f, 0.18f, 0.05f, 1}, 0.85f),
            {0.3f, 0.38f, 0.3f},
            true};
}

// A purple cube with a lighter core showing through its edges.
PickupLook CubeLook() {
    const Color purple{0.58f, 0.30f, 0.92f, 1};
    auto mesh = engine::MeshFactory::Combine({
        {engine::MeshFactory::Box(glm::vec3(0.28f)), glm::mat4(1.0f), purple},
        {engine::MeshFactory::Box(glm::vec3(0.2f, 0.2f, 0.292f)), glm::mat4(1.0f), Color{0.82f, 0.62f, 1.0f, 1}},
    });
    return {"CubePickup", mesh, Shiny("CubePurple", Color::white(), {0.12f, 0.04f, 0.2f, 1}, 0.6f), glm::vec3(0.28f),
            false};
}

// Made once: every pickup of a currency shares its mesh and material.
const PickupLook& LookOf(CurrencyTypes type) {
    static const PickupLook looks[4] = {CoinLook(), GemLook(), DiamondLook(), CubeLook()};
    const int index = static_cast<int>(type);
    return looks[index >= 0 && index < 4 ? index : 0];
}

void BuildPickup(engine::GameObject& root, const PickupLook& look) {
    root.SetLayer(CurrencyPickups::kPickupLayer);
    auto& body = root.AddComponent<engine::Rigidbody>();
    // The burst's random push (up to 450 N for one 0.02 s step) on 2 kg throws a pickup up to
    // about a metre and a half: a lively pop that stays in the camera's view.
    body.SetMass(2);
    // The burst's torque would spin a pickup this small at a blur; heavy angular damping lets it
    // tumble for a moment and settle.
    body.SetAngularDrag(0.9f);
    body.SetDrag(0.2f);

    engine::GameObject& visual = root.scene().CreateGameObject("Body", &root.transform());
    visual.SetLayer(CurrencyPickups::kPickupLayer);
    if (look.collectable) visual.SetTag("Collectable");
    auto& renderer = visual.AddComponent<engine::MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.SetMaterial(look.material);
    renderer.blobShadow = true;
    renderer.castShadows = false;
    visual.AddComponent<engine::BoxCollider>(look.colliderSize);
}

void BuildFloatingIcon(engine::GameObject& root) {
    root.SetLayer(5);  // "UI"
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(glm::vec2(CurrencyPickups::kIconSize));
    auto& image = root.AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
}

// The counter's icon when the counter has one, else the counter's text.
engine::Transform* CounterIcon(const CurrenciesHandler::Currency& record) {
    engine::Text* text = record.amountText.get();
    if (!text) return nullptr;
    engine::Transform* counter = text->transform().parent();
    engine::Transform* icon = counter ? counter->Find("Icon") : nullptr;
    return icon ? icon : &text->transform();
}

}  // namespace

engine::Prefab CurrencyPickups::PickupTemplate(CurrencyTypes type) {
    const PickupLook& look = LookOf(type);
    return engine::Prefab(look.name, [&look](engine::GameObject& root) { BuildPickup(root, look); });
}

engine::Prefab CurrencyPickups::FloatingIconTemplate() { return engine::Prefab("FloatingIcon", BuildFloatingIcon); }

engine::AnimationCurve CurrencyPickups::OutBack() { return engine::AnimationCurve::OutBack(); }

engine::AnimationCurve CurrencyPickups::InSine() { return engine::AnimationCurve::EaseInSine(); }

void ConfigureCurrencyFlights(CurrenciesHandler& handler, engine::Transform& iconLayer, engine::Camera& worldCamera,
                              engine::Canvas& canvas) {
    engine::LayerMask::SetLayerName(CurrencyPickups::kPickupLayer, "Collectable");
    handler.floatingIcon = CurrencyPickups::FloatingIconTemplate();
    handler.iconLayer = engine::Ref<engine::Transform>(&iconLayer);
    handler.cam = engine::Ref<engine::Camera>(&worldCamera);
    // Interface points go through the canvas's own camera only when it has one.
    const bool cameraCanvas = canvas.renderMode == engine::Canvas::RenderMode::ScreenSpaceCamera;
    handler.canvasCam = cameraCanvas ? canvas.worldCamera : engine::Ref<engine::Camera>();
    handler.canvas = engine::Ref<engine::Canvas>(&canvas);
    handler.outBack = CurrencyPickups::OutBack();
    handler.inSine = CurrencyPickups::InSine();
    for (CurrenciesHandler::Currency& record : handler.currencies) {
        if (!record.templateObject.valid()) record.templateObject = CurrencyPickups::PickupTemplate(record.type);
        if (!record.iconTarget) record.iconTarget = engine::Ref<engine::Transform>(CounterIcon(record));
    }
    handler.MakePools();
}

}  // namespace game::scenes
