// The heads-up display's top rows (pause, coins, level and meter, experience and gems) and the
// joystick.
#include <string>

#include "currencies/CurrenciesHandler.h"
#include "level/InGameUI.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/shaft/hud/LevelHudKit.h"
#include "scenes/shaft/hud/LevelHudParts.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/content/LevelSprites.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Transform;

// The pause badge hangs 26 from the top and the coin pill, 84 high, hangs 34, so both are centred
// 76 units below the edge.
constexpr float kPauseSize = 100;
// The rows are stacked by hand: this one covers 150 to 238 and the experience row 256 to 316, 18
// units apart. Changing one height means moving the row below it.
constexpr float kLevelRowTop = 150;  // from the top edge
constexpr float kLevelRowHeight = 88;
constexpr float kXpRowTop = 256;
constexpr float kXpRowHeight = 60;

// A record with just a name and a type; its text, animator and icon references stay at their
// defaults, so code that walks the ledger's records must cope with unset ones.
CurrenciesHandler::Currency HiddenRecord(CurrencyTypes type) {
    CurrenciesHandler::Currency record;  // kept and saved, not shown in the level scenes
    record.name = std::string(ToString(type));
    record.type = type;
    return record;
}

// Builds the coin pill and returns the ledger record that points at it. Nothing is registered
// here: the caller must push the record, or the amount has no link to the ledger.
CurrenciesHandler::Currency CoinCounter(HudContext& c) {
    engine::Image& pill = UiKit::Panel(c.root, "CoinCounter", c.look.hudPanel);
    UiKit::Place(pill.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-LevelHudKit::kMargin, -34}, {236, 84});
    pill.raycastTarget = false;
    engine::Image& icon = UiKit::Icon(pill.transform(), "Icon", LevelSprites::kCoin, {92, 92});
    UiKit::PlaceAt(icon.gameObject(), {0, 0.5f}, {14, 0}, {92, 92});
    engine::Text& amount = UiKit::Label(pill.transform(), "Amount", "0", 48, Color::white(), TextAnchor::MiddleLeft);
    UiKit::Fill(amount.gameObject(), 72, 0, 14, 0);
    auto& anim = pill.gameObject().AddComponent<engine::Animator>(LevelHudKit::Pop());
    // The pill is known in two places: the driver holds the whole object, the ledger record below
    // holds its text, animator and icon.
    c.ui.coinCounter = Ref<GameObject>(&pill.gameObject());

    CurrenciesHandler::Currency record;
    record.name = "Coins";
    record.type = CurrencyTypes::Coins;
    record.amountText = Ref<engine::Text>(&amount);
    record.anim = Ref<engine::Animator>(&anim);
    record.icon = engine::SpriteRef(LevelSprites::kCoin);
    // The icon's transform, not the pill's, is the target, so the position it gives is that of the
    // coin picture.
    record.iconTarget = Ref<Transform>(&icon.transform());
    return record;
}

// Unlike the shop's buy buttons, this one is assembled from a plain badge, so the Button component
// has to be added and told which image is its graphic.
void PauseButton(HudContext& c) {
    engine::Image& badge = LevelHudKit::Badge(c.root, "PauseButton", kPauseSize, c.look.hudPanel);
    UiKit::Place(badge.gameObject(), {0, 1}, {0, 1}, {0, 1}, {LevelHudKit::kMargin, -26}, {kPauseSize, kPauseSize});
    LevelSprites::BuildPauseMark(badge.transform(), 56, Color::white());
    auto& button = badge.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&badge);
    // The driver is held through a Ref and checked at the press, as the listener outlives this
    // function and its context parameter.
    button.onClick.AddListener([ui = Ref<InGameUI>(&c.ui)] {
        if (ui) ui->PauseGame();
    });
    c.ui.pauseButton = Ref<GameObject>(&badge.gameObject());
}

// [3] ====== 120.0m ====== [4]: the level number, the distance meter, the next level number.
void LevelRow(HudContext& c) {
    GameObject& row = UiKit::Element(c.root, "LevelIndicator");
    UiKit::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kLevelRowTop}, {-2 * 40, kLevelRowHeight});

    engine::Image& current = LevelHudKit::Badge(row.transform(), "Level", kLevelRowHeight, c.look.accent);
    UiKit::Place(current.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kLevelRowHeight, kLevelRowHeight});
    engine::Text& levelText = UiKit::Label(current.transform(), "LevelText", "1", 46);
    UiKit::Fill(levelText.gameObject(), 4, 4, 4, 4);

    engine::Image& next = LevelHudKit::Badge(row.transform(), "NextLevel", kLevelRowHeight * 0.8f, Palette::panelLight);
    // At 0.8 of the row height this badge is 70.4 units, smaller and dimmer than the current
    // level's 88.
    UiKit::Place(next.gameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0},
                 {kLevelRowHeight * 0.8f, kLevelRowHeight * 0.8f});
    engine::Text& nextText = UiKit::Label(next.transform(), "NextLevelText", "2", 38, Palette::textDim);
    UiKit::Fill(nextText.gameObject(), 4, 4, 4, 4);

    // The meter is stretched between the badges: 88 + 6 = 94 units are left free on both sides.
    // That is a gap of 6 to the current badge and 23.6 to the smaller next one, and keeps the bar
    // centred in the row.
    engine::Slider& meter = LevelHudKit::Bar(row.transform(), "Meter", c.look.accent, 5);
    UiKit::Place(meter.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * (kLevelRowHeight + 6), 50});
    engine::Text& metres = UiKit::Label(meter.transform(), "MeterText", "0.0m", 34);
    UiKit::Fill(metres.gameObject());

    // The texts built above are placeholders; the driver receives references to the parts it has
    // to update or hide.
    c.ui.levelIndicator = Ref<GameObject>(&row);
    c.ui.levelText = Ref<engine::Text>(&levelText);
    c.ui.nextLevelIndicator = Ref<GameObject>(&next.gameObject());
    c.ui.nextLevelText = Ref<engine::Text>(&nextText);
    c.ui.meterSlider = Ref<engine::Slider>(&meter);
    c.ui.meterSliderText = Ref<engine::Text>(&metres);
    // The meter is the level's progress bar: the driver hides it with the rest of the HUD.
    c.ui.progressSlider = Ref<engine::Slider>(&meter);
}

// [LVL 2] ===== xp ===== [gem 7]: the character level, the experience bar, the gem balance.
CurrenciesHandler::Currency ExperienceRow(HudContext& c) {
    // Works like CoinCounter, in that it builds the widgets and returns the gem record for the
    // caller to register, but it also gives the driver the character level text and the experience
    // bar.
    GameObject& row = UiKit::Element(c.root, "ExperienceRow");
    UiKit::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kXpRowTop}, {-2 * 40, kXpRowHeight});

    engine::Image& badge = UiKit::Panel(row.transform(), "CharacterLevel", c.look.accentAlt);
    UiKit::Place(badge.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {140, kXpRowHeight});
    badge.raycastTarget = false;
    engine::Text& levelText = UiKit::Label(badge.transform(), "CharacterLevelText", "LVL 1", 34);
    UiKit::Fill(levelText.gameObject(), 4, 2, 4, 2);

    engine::Slider& bar = LevelHudKit::Bar(row.transform(), "XpBar", Palette::accentGreen, 5);
    // The bar leaves 150 units free on the left and 120 on the right. Being uneven, they shift its
    // centre by (150 - 120) / 2 = 15. With a badge of 140 and a gem counter of 110 that makes a
    // gap of 10 at either end.
    UiKit::Place(bar.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {(150 - 120) * 0.5f, 0}, {-(150 + 120), 34});

    GameObject& gems = UiKit::Element(row.transform(), "GemCounter");
    UiKit::Place(gems, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {110, kXpRowHeight});
    engine::Image& icon = UiKit::Icon(gems.transform(), "Icon", LevelSprites::kGem, {56, 56});
    UiKit::PlaceAt(icon.gameObject(), {0, 0.5f}, {26, 0}, {56, 56});
    engine::Text& amount = UiKit::Label(gems.transform(), "Amount", "0", 34, Color::white(), TextAnchor::MiddleLeft);
    UiKit::Fill(amount.gameObject(), 58, 0, 0, 0);
    // The animator sits on the counter's root, so the pop covers icon and amount together.
    auto& anim = gems.AddComponent<engine::Animator>(LevelHudKit::Pop());

    c.ui.characterLevelText = Ref<engine::Text>(&levelText);
    c.ui.xpBar = Ref<engine::Slider>(&bar);

    CurrenciesHandler::Currency record;
    record.name = "Gem";
    record.type = CurrencyTypes::Gem;
    record.amountText = Ref<engine::Text>(&amount);
    record.anim = Ref<engine::Animator>(&anim);
    record.icon = engine::SpriteRef(LevelSprites::kGem);
    record.iconTarget = Ref<Transform>(&icon.transform());
    return record;
}

}  // namespace

// Creates the ledger component first, then fills it while the rows are built, since CoinCounter
// and ExperienceRow each return a record. The records end up in the order coins, gem, diamond,
// cubes. The rows are placed by anchors, so the build order does not move them on screen.
void BuildHudTopBar(HudContext& c) {
    PauseButton(c);
    auto& ledger = c.scene.CreateGameObject("Currencies").AddComponent<CurrenciesHandler>();
    ledger.currencies.push_back(CoinCounter(c));
    LevelRow(c);
    ledger.currencies.push_back(ExperienceRow(c));
    // Without these two records the ledger would have no entry for diamonds and cubes, although
    // they have no widget here.
    ledger.currencies.push_back(HiddenRecord(CurrencyTypes::Diamond));
    ledger.currencies.push_back(HiddenRecord(CurrencyTypes::Cubes));
    // The pointer is borrowed: the component belongs to the scene object made above.
    c.hud.ledger = &ledger;
}

void BuildHudJoystick(HudContext& c) {
    // The lower three quarters of the screen: a press there that no control takes puts the
    // stick's base under the finger.
    GameObject& zone = UiKit::Element(c.root, "JoystickZone");
    // With zero size offsets the zone is exactly its anchor span, so it follows the screen's size
    // and shape.
    UiKit::Place(zone, {0, 0}, {1, 0.75f}, {0.5f, 0}, {0, 0}, {0, 0});
    engine::Image& base = UiKit::Panel(zone.transform(), "StickBase", Color{1, 1, 1, 0.16f}, LevelSprites::kDisc);
    base.type = engine::Image::Type::Simple;
    UiKit::PlaceAt(base.gameObject(), {0.5f, 0.3f}, {0, 0}, {240, 240});
    engine::Image& ring = UiKit::Panel(base.transform(), "Ring", Color{1, 1, 1, 0.35f}, LevelSprites::kGlow);
    ring.type = engine::Image::Type::Simple;
    // Negative insets push the ring 10 units past the base on all four sides, making it 260 across
    // around a 240 disc.
    UiKit::Fill(ring.gameObject(), -10, -10, -10, -10);
    engine::Image& knob = UiKit::Panel(base.transform(), "StickKnob", Color{1, 1, 1, 0.85f}, LevelSprites::kDisc);
    knob.type = engine::Image::Type::Simple;
    UiKit::PlaceAt(knob.gameObject(), {0.5f, 0.5f}, {0, 0}, {110, 110});
    // The stick component goes on the zone, not on the base, so a press anywhere in the zone can
    // start it; base and knob are just the parts it moves.
    auto& stick = zone.AddComponent<engine::Joystick>();
    stick.hideWhenReleased = true;
    stick.SetParts(base.gameObject().GetComponent<engine::RectTransform>(),
                   knob.gameObject().GetComponent<engine::RectTransform>());
    // The ring is decoration and takes no part in the touch handling.
    ring.raycastTarget = false;
    c.hud.joystick = &stick;
}

}  // namespace game::scenes
