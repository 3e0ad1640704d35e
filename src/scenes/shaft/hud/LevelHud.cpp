#include "scenes/shaft/hud/LevelHud.h"

#include "character/AudioManager.h"
#include "character/Sound.h"
#include "currencies/CurrenciesHandler.h"
#include "level/InGameUI.h"
#include "level/TutorialBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/hud/FloorClearedBanner.h"
#include "scenes/shaft/hud/LevelHudAlerts.h"
#include "scenes/shaft/hud/LevelHudCues.h"
#include "scenes/shaft/hud/LevelHudKit.h"
#include "scenes/shaft/hud/LevelHudParts.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/content/LevelSounds.h"
#include "scenes/content/LevelSprites.h"
#include "scenes/kit/SaveProblemNotice.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

// Above the world overlay's gauges and labels: panels cover them.
constexpr int kHudSortingOrder = 10;

// The floor's guide line: a scrolling dashed strip from the character to its goal. The level
// driver's tutorial steps switch it on and off; the cues link its ends once the world exists.
void BuildTutorialGuide(HudContext& c) {
    engine::GameObject& guide = c.scene.CreateGameObject("TutorialGuide");
    auto& line = guide.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.42f;
    line.textureMode = engine::LineRenderer::TextureMode::Tile;
    auto material =
        std::make_shared<engine::Material>("GuideLine", engine::Color::white(), engine::Shading::Transparent);
    // One dash per texture length: the driver's texture scale repeats it once per metre.
    material->SetTexture({engine::TextureKind::Dashes, c.look.accent, engine::Color{1, 1, 1, 0}, 64, 1, 0.55f});
    line.material = material;
    line.SetPositionCount(2);
    line.SetEnabled(false);  // authored off: the first tutorial step shows it
    engine::GameObject& marker = c.scene.CreateGameObject("TutorialPoint");
    auto& tutorial = guide.AddComponent<TutorialBehaviour>();
    tutorial.lR = engine::Ref<engine::LineRenderer>(&line);
    tutorial.Point = engine::Ref<engine::GameObject>(&marker);
}

}  // namespace

void BuildHudAudio(HudContext& c) {
    auto& audio = c.scene.CreateGameObject("Audio").AddComponent<AudioManager>();
    for (const LevelSounds::Entry& entry : LevelSounds::All()) {
        Sound sound;
        sound.name = std::string(entry.name);
        sound.clip = entry.clip;
        sound.volume = entry.volume;
        sound.pitch = entry.pitch;
        sound.loop = entry.loop;
        audio.sounds.push_back(std::move(sound));
    }
    c.hud.audio = &audio;
}

LevelHud BuildLevelHud(engine::Scene& scene, const LevelLook& look, LevelHudParts parts) {
    LevelHud hud;
    engine::GameObject& canvasObject = scene.CreateGameObject("HUD");
    canvasObject.SetLayer(5);
    canvasObject.AddComponent<engine::RectTransform>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    // The driver's RescaleCanvas sets the reference width by the screen's shape; the height
    // (1440 units) is what sets the scale, so every phone sees the same layout height.
    scaler.SetReferenceResolution({3000, LevelHudKit::kCanvasHeight});
    scaler.matchWidthOrHeight = 1.0f;
    hud.canvas = &canvasObject.AddComponent<engine::Canvas>();
    hud.canvas->sortingOrder = kHudSortingOrder;
    if (!scene.FindObjectOfType<engine::EventSystem>(true))
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& ui = canvasObject.AddComponent<InGameUI>();
    ui.levelCountOfGame = 3;
    hud.ui = &ui;

    HudContext c{scene, ui, look, canvasObject.transform(), hud};
    // Siblings draw in order: the play screen first, then the panels that cover it.
    BuildHudJoystick(c);
    BuildHudTopBar(c);
    // A cleared ride's banner: the floor reached and the ride's coins, under the top rows.
    engine::Image& cleared = UiKit::Panel(c.root, "FloorCleared", engine::Color{0.08f, 0.1f, 0.18f, 0.85f},
                                          LevelSprites::kPanel);
    cleared.raycastTarget = false;
    // Across the screen less a margin (the narrowest phone's canvas is 648 units wide), below
    // the floor's ARMORY button.
    UiKit::Place(cleared.gameObject(), {0, 0.62f}, {1, 0.62f}, {0.5f, 0.5f}, {0, 0}, {-60, 210});
    engine::Text& clearedTitle =
        UiKit::Label(cleared.transform(), "Title", "FLOOR 1 CLEARED!", 56, engine::Color{1.0f, 0.8f, 0.2f, 1});
    UiKit::Place(clearedTitle.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {-30, 84});
    engine::Image& clearedCoin = UiKit::Icon(cleared.transform(), "Coin", LevelSprites::kCoin, {72, 72});
    UiKit::PlaceAt(clearedCoin.gameObject(), {0.5f, 0}, {-90, 64}, {72, 72});
    engine::Text& clearedCoins = UiKit::Label(cleared.transform(), "Coins", "+0", 60, engine::Color::white(),
                                              engine::TextAnchor::MiddleLeft);
    UiKit::PlaceAt(clearedCoins.gameObject(), {0.5f, 0}, {60, 64}, {220, 80});
    // The low-health edge lies over the play screen and under every panel.
    // A red glow a tenth of the screen deep along every edge, stretched with the screen.
    engine::Image& edge =
        UiKit::Panel(c.root, "LowHealthEdge", engine::Color{0.9f, 0.05f, 0.05f, 0}, LevelSprites::kEdgeFade);
    edge.type = engine::Image::Type::Simple;
    UiKit::Fill(edge.gameObject());
    edge.raycastTarget = false;
    BuildHudShop(c);
    BuildHudTapToStart(c);
    BuildHudArmoryButton(c);
    BuildHudSkillPanel(c);
    BuildHudPauseMenu(c);
    BuildHudEndPanels(c);
    BuildHudInfoPanel(c);
    engine::GameObject& icons = UiKit::Element(c.root, "FlyingIcons");
    UiKit::Fill(icons);
    hud.iconLayer = &icons.transform();
    BuildHudTransition(c);
    BuildHudAudio(c);
    if (parts.tutorial) BuildTutorialGuide(c);
    // Last, so it draws over everything; below the coin counter, level row and experience row
    // (which end 316 units from the top), so the player still sees what is at stake.
    SaveProblemNotice::Build(c.root, 328);

    auto& cues = canvasObject.AddComponent<LevelHudCues>();
    cues.ui = engine::Ref<InGameUI>(&ui);
    cues.ledger = engine::Ref<CurrenciesHandler>(hud.ledger);
    cues.iconLayer = engine::Ref<engine::Transform>(hud.iconLayer);
    cues.canvas = engine::Ref<engine::Canvas>(hud.canvas);
    auto& banner = canvasObject.AddComponent<FloorClearedBanner>();
    banner.ui = engine::Ref<InGameUI>(&ui);
    banner.banner = engine::Ref<engine::GameObject>(&cleared.gameObject());
    banner.title = engine::Ref<engine::Text>(&clearedTitle);
    banner.coins = engine::Ref<engine::Text>(&clearedCoins);
    hud.floorCleared = cleared.gameObject().GetComponent<engine::RectTransform>();
    auto& alerts = canvasObject.AddComponent<LevelHudAlerts>();
    alerts.edge = engine::Ref<engine::Image>(&edge);
    alerts.ui = engine::Ref<InGameUI>(&ui);
    alerts.joystick = engine::Ref<engine::Joystick>(hud.joystick);
    return hud;
}

}  // namespace game::scenes
