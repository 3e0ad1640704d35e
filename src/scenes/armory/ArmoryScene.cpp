#include "scenes/armory/ArmoryScene.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "cards/EnemyBehaviour.h"
#include "cards/PlayerBehaviour.h"
#include "currencies/CurrenciesHandler.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/SceneManager.h"
#include "level/ComfortSettings.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/armory/ArmoryCards.h"
#include "scenes/armory/ArmoryLayout.h"
#include "scenes/armory/ArmoryStatsShop.h"
#include "scenes/armory/ArmoryTabs.h"
#include "scenes/kit/CurrencyPickups.h"
#include "scenes/armory/CurrencySounds.h"
#include "scenes/kit/MasterVolume.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/SaveProblemNotice.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kit/SoundBoard.h"
#include "scenes/armory/TrainingDummyFeedback.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr int kEnemyLayer = 8;

std::shared_ptr<engine::Material> Lit(const char* name, Color color, float smoothness = 0.3f) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->smoothness = smoothness;
    return m;
}

GameObject& Prop(engine::Scene& scene, const char* name, Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, glm::vec3 localPosition) {
    GameObject& go = scene.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetMaterial(std::move(material));
    return go;
}

// A counter's "pop": the trigger plays a short swell of the counter's own scale.
std::shared_ptr<const engine::AnimatorController> PopController() {
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Pop");
        engine::AnimationCurve swell({{0.0f, 1.0f, 0, 0}, {0.12f, 1.22f, 0, 0}, {0.3f, 1.0f, 0, 0}});
        clip->AddTrack("", engine::TransformProperty::LocalScale, swell, swell, engine::AnimationCurve());
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("pop", engine::AnimatorParameterType::Trigger);
        const int idle = controller->AddState("Idle");
        const int pop = controller->AddState("Pop", clip, false);
        controller->AddTransition(engine::AnimatorTransition::kAnyState, pop)
            .conditions.push_back({engine::AnimatorConditionMode::If, "pop", 0});
        auto& back = controller->AddTransition(pop, idle);
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        return controller;
    }();
    return shared;
}

engine::Camera& BuildWorld(engine::Scene& scene) {
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.clearColor = Palette::background;
    // The dummy stands in the band between the top bar and the bottom panel, above the
    // screen's centre, so the camera looks below it.
    cameraObject.transform().SetPosition({0, 2.6f, -8.8f});
    cameraObject.transform().LookAt(glm::vec3(0, -0.75f, 0.5f));

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 1.1f;
    light.color = {1, 0.96f, 0.9f, 1};

    GameObject& spot = scene.CreateGameObject("Spot");
    spot.transform().SetPosition({0, 6, -1.5f});
    spot.transform().LookAt(glm::vec3(0, 0, 0.3f));
    auto& spotLight = spot.AddComponent<engine::Light>();
    spotLight.type = engine::Light::Type::Spot;
    spotLight.color = {1.0f, 0.85f, 0.6f, 1};
    spotLight.intensity = 1.2f;
    spotLight.range = 14;
    spotLight.spotAngle = 50;

    auto floor = Lit("Floor", {0.30f, 0.33f, 0.45f, 1});
    floor->SetTexture({engine::TextureKind::Checker, {0.34f, 0.37f, 0.50f, 1}, {0.26f, 0.29f, 0.40f, 1}, 64, 8});
    floor->SetTextureScale({4, 4});
    GameObject& floorObject = Prop(scene, "Floor", nullptr, engine::MeshFactory::Plane(16, 16), floor, {0, 0, 3});
    auto& floorCollider = floorObject.AddComponent<engine::BoxCollider>();  // dropped diamonds land on it
    floorCollider.SetCenter({0, -0.25f, 0});
    floorCollider.SetSize({16, 0.5f, 16});
    auto wall = Lit("Wall", {0.22f, 0.25f, 0.36f, 1});
    wall->SetTexture(
        {engine::TextureKind::Stripes, {0.25f, 0.28f, 0.40f, 1}, {0.19f, 0.21f, 0.31f, 1}, 64, 6, 0.5f, 1, true});
    Prop(scene, "BackWall", nullptr, engine::MeshFactory::Box({16, 8, 0.4f}), wall, {0, 4, 5});

    // The training dummy: a post on a base, a padded body with a target on its chest, a head.
    GameObject& dummy = scene.CreateGameObject("TrainingDummy");
    dummy.SetLayer(kEnemyLayer);
    dummy.transform().SetPosition({0, 0, 0.5f});
    auto& target = dummy.AddComponent<Tavik::Cards::EnemyBehaviour>();
    target.maxHp = 30;  // three plain taps; the Attack stat and cards make it fewer
    auto& box = dummy.AddComponent<engine::BoxCollider>();
    box.SetCenter({0, 1.1f, 0});
    box.SetSize({1.2f, 2.2f, 1.0f});
    auto wood = Lit("Wood", {0.55f, 0.36f, 0.22f, 1});
    auto straw = Lit("Straw", {0.84f, 0.68f, 0.42f, 1});
    auto red = Lit("TargetRed", {0.90f, 0.22f, 0.22f, 1}, 0.5f);
    auto white = Lit("TargetWhite", {0.96f, 0.96f, 0.96f, 1}, 0.5f);
    Transform& root = dummy.transform();
    Prop(scene, "Base", &root, engine::MeshFactory::Cylinder(0.55f, 0.18f), wood, {0, 0.09f, 0});
    Prop(scene, "Post", &root, engine::MeshFactory::Cylinder(0.08f, 1.0f), wood, {0, 0.6f, 0});
    GameObject& body = Prop(scene, "Body", &root, engine::MeshFactory::Capsule(0.42f, 1.25f), straw, {0, 1.35f, 0});
    body.GetComponent<engine::MeshRenderer>()->blobShadow = true;
    Prop(scene, "Head", &root, engine::MeshFactory::Sphere(0.3f), straw, {0, 2.2f, 0});
    Prop(scene, "Ring", &root, engine::MeshFactory::Cylinder(0.3f, 0.04f), red, {0, 1.4f, -0.42f})
        .transform()
        .SetLocalEulerAngles({90, 0, 0});
    Prop(scene, "Bull", &root, engine::MeshFactory::Cylinder(0.16f, 0.05f), white, {0, 1.4f, -0.43f})
        .transform()
        .SetLocalEulerAngles({90, 0, 0});
    Prop(scene, "Eye", &root, engine::MeshFactory::Cylinder(0.07f, 0.06f), red, {0, 1.4f, -0.44f})
        .transform()
        .SetLocalEulerAngles({90, 0, 0});
    auto& feedback = dummy.AddComponent<TrainingDummyFeedback>();
    feedback.flashMaterials = {wood, straw, red, white};
    return camera;
}

// A pill showing one currency: icon, amount, and the pop animator the ledger fires.
CurrenciesHandler::Currency Counter(Transform& bar, const char* name, CurrencyTypes type, const char* sprite, float x) {
    engine::Image& pill = UiKit::Panel(bar, std::string(name) + "Counter", Palette::panelDark);
    UiKit::Place(pill.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x + 40, 0}, {270, 84});
    pill.raycastTarget = false;
    engine::Image& icon = UiKit::Icon(pill.transform(), "Icon", sprite, {88, 88});
    UiKit::PlaceAt(icon.gameObject(), {0, 0.5f}, {4, 0}, {104, 104});
    engine::Text& amount =
        UiKit::Label(pill.transform(), "Amount", "0", 52, Color::white(), engine::TextAnchor::MiddleLeft);
    UiKit::Fill(amount.gameObject(), 70, 0, 16, 0);
    auto& anim = pill.gameObject().AddComponent<engine::Animator>(PopController());

    CurrenciesHandler::Currency record;
    record.name = name;
    record.type = type;
    record.amountText = engine::Ref<engine::Text>(&amount);
    record.anim = engine::Ref<engine::Animator>(&anim);
    record.icon = engine::SpriteRef(sprite);
    return record;
}

// The sprite that shows `volume`: full, half or off.
const char* SpeakerSprite(float volume) {
    return volume <= 0.001f ? "sound_off" : volume < 0.999f ? "sound_half" : "sound_on";
}

// A speaker in the top bar: each tap steps the master volume (full, half, off), saved.
// The developer's coin shortcut at the top bar's right end.
void AddCoinsButton(Transform& bar) {
    engine::Button& addCoins = UiKit::Button(bar, "AddCoins", "+1000", Palette::accentGreen, 46);
    UiKit::Place(addCoins.gameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-28, 0}, {240, 96});
    engine::Image& plusCoin = UiKit::Icon(addCoins.transform(), "Coin", "coin", {56, 56});
    UiKit::PlaceAt(plusCoin.gameObject(), {0, 0.5f}, {34, 0}, {56, 56});
    if (engine::Text* label = UiKit::ButtonLabel(addCoins)) UiKit::Fill(label->gameObject(), 60, 0, 8, 0);
    auto& adder = addCoins.gameObject().AddComponent<CurrencyAdder>();
    adder.currencyType = CurrencyTypes::Coins;
    addCoins.onClick.AddListener([ref = engine::Ref<CurrencyAdder>(&adder)] {
        if (ref) ref->AddCurrency();
    });
    AddPressFeedback(addCoins);
}

void VolumeButton(Transform& bar) {
    engine::Button& button = UiKit::Button(bar, "Volume", "", Palette::panelLight);
    UiKit::PlaceAt(button.gameObject(), {0, 0.5f}, {737, 0}, {112, 96});
    engine::Image& icon = UiKit::Icon(button.transform(), "Speaker", SpeakerSprite(MasterVolume::Current()), {72, 72});
    button.onClick.AddListener([ref = engine::Ref<engine::Image>(&icon)] {
        const float volume = MasterVolume::Cycle();
        if (engine::Image* image = ref.get()) image->SetSprite(engine::SpriteRef(SpeakerSprite(volume)));
    });
    AddPressFeedback(button);
}

}  // namespace

ArmoryLayout BuildArmoryFrame(engine::Scene& scene) {
    ArmoryLayout layout;
    layout.camera = &BuildWorld(scene);

    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.SetLayer(5);
    canvasObject.AddComponent<engine::RectTransform>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({UiKit::kReferenceWidth, UiKit::kReferenceHeight});
    // The pages are laid out for the 1080 units of the reference width (packs, slots and the
    // collection's five columns side by side), so the canvas is never narrower than that: a
    // phone taller than 9:16 gets the extra height, a wider screen the extra width.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    layout.canvas = &canvasObject.AddComponent<engine::Canvas>();
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    Transform& root = canvasObject.transform();

    // Top bar: counters and the coin button.
    engine::Image& bar = UiKit::Panel(root, "TopBar", Palette::panel, "white");
    UiKit::Place(bar.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight});
    bar.raycastTarget = false;
    auto& ledger = scene.CreateGameObject("Currencies").AddComponent<CurrenciesHandler>();
    ledger.currencies.push_back(Counter(bar.transform(), "Coins", CurrencyTypes::Coins, "coin", 28));
    ledger.currencies.push_back(Counter(bar.transform(), "Diamonds", CurrencyTypes::Diamond, "diamond", 352));
    for (CurrencyTypes hidden : {CurrencyTypes::Gem, CurrencyTypes::Cubes}) {
        CurrenciesHandler::Currency record;  // kept and saved, not shown on this screen
        record.name = std::string(ToString(hidden));
        record.type = hidden;
        ledger.currencies.push_back(std::move(record));
    }
    // Free coins are a developer's shortcut (--dev); a player earns them.
    if (engine::DeveloperMode::Enabled()) AddCoinsButton(bar.transform());
    VolumeButton(bar.transform());
    layout.ledger = &ledger;

    // The screen's sounds: effects by name, the Armory's music loop, the coins' and diamonds'.
    GameObject& sound = scene.CreateGameObject("Sound");
    sound.AddComponent<SoundBoard>().music = "musicArmory";
    sound.AddComponent<CurrencySounds>();

    // The way back to the shaft: the saved level scene.
    engine::Button& back = UiKit::Button(root, "BackToLevel", "PLAY", Palette::accent, 46);
    UiKit::Place(back.gameObject(), {0, 1}, {0, 1}, {0, 1}, {28, -kTopBarHeight - 24}, {240, 100});
    engine::Image& arrow = UiKit::Icon(back.transform(), "Arrow", "arrow", {56, 56});
    UiKit::PlaceAt(arrow.gameObject(), {0, 0.5f}, {44, 0}, {56, 56});
    if (engine::Text* label = UiKit::ButtonLabel(back)) UiKit::Fill(label->gameObject(), 70, 8, 10, 8);
    back.onClick.AddListener([] { engine::SceneManager::LoadScene(game::LaunchSceneIndex()); });

    // A hint beside the way back, in the row above the dummy's head: the dummy is there to be
    // tapped, and the hint must not hide it.
    engine::Text& hint = UiKit::Label(root, "TapHint", "TAP THE DUMMY TO EARN DIAMONDS", 34, Palette::textDim,
                                      engine::TextAnchor::MiddleRight);
    UiKit::Place(hint.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {(290 - 28) * 0.5f, -kTopBarHeight - 24},
                 {-(290 + 28), 100});

    // Bottom panel with two tabs.
    engine::Image& panel = UiKit::Panel(root, "BottomPanel", Palette::panel);
    UiKit::Place(panel.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, -30}, {0, kBottomPanelHeight + 30});
    auto& tabs = panel.gameObject().AddComponent<ArmoryTabs>();
    const char* names[2] = {"STATS", "CARDS"};
    for (int i = 0; i < 2; ++i) {
        engine::Button& tab =
            UiKit::Button(panel.transform(), std::string(names[i]) + "Tab", names[i], Palette::panelLight, 48);
        UiKit::Place(tab.gameObject(), {i * 0.5f, 1}, {i * 0.5f + 0.5f, 1}, {0.5f, 1}, {0, -18},
                     {-36, kTabHeight - 24});
        GameObject& page = UiKit::Element(panel.transform(), std::string(names[i]) + "Page");
        UiKit::Fill(page, 24, 54, 24, kTabHeight);
        tabs.tabs.push_back({engine::Ref<engine::Button>(&tab),
                             engine::Ref<engine::Image>(tab.gameObject().GetComponent<engine::Image>()),
                             engine::Ref<GameObject>(&page)});
        (i == 0 ? layout.statsPage : layout.cardsPage) = &page.transform();
    }
    layout.tabs = &tabs;

    // Flying diamonds and coins draw over the screen they cross but under the modal panels: a
    // card or a pack opened while they fly covers them like everything else behind it, and they
    // land and count on the counter all the same.
    GameObject& icons = UiKit::Element(root, "FlyingIcons");
    UiKit::Fill(icons);
    layout.iconLayer = &icons.transform();
    GameObject& overlay = UiKit::Element(root, "Overlay");
    UiKit::Fill(overlay);
    layout.overlay = &overlay.transform();
    ConfigureCurrencyFlights(ledger, icons.transform(), *layout.camera, *layout.canvas);
    // Last, so it draws over everything; below the top bar's counters, the back button and the
    // hint under them (which end 204 units below the bar).
    SaveProblemNotice::Build(root, kTopBarHeight + 212);
    return layout;
}

void BuildArmoryScene(engine::Scene& scene) {
    MasterVolume::ApplySaved();
    engine::Time::SetTargetFrameRate(ComfortSettings::TargetFrameRate());  // battery mode: 30
    ArmoryLayout layout = BuildArmoryFrame(scene);
    BuildStatsShop(*layout.statsPage);
    BuildCardsScreen(*layout.cardsPage, *layout.overlay);
    auto& player = scene.CreateGameObject("Player").AddComponent<Tavik::Cards::PlayerBehaviour>();
    player.baseDamage = 10;
    player.cam = engine::Ref<engine::Camera>(layout.camera);
}

}  // namespace game::scenes
