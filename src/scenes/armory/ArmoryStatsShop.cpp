/*
 * Builds the stats shop as a tree of UI objects and wires it to the components that run it.
 * BuildStatsShop adds a StatsHandler, gives it its data, then makes one row per entry of its stats
 * list. Each row carries a StatUI, and the badge, text and button builders hand that view the
 * widgets they create. Presses travel the other way, from a row's HoldButton to Buy on its StatUI.
 * Views and handler data must be complete before EndBuild, since the handler binds the rows when
 * it wakes.
 */
#include "scenes/armory/ArmoryStatsShop.h"

#include <memory>
#include <string>

#include "level/HoldButton.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/armory/StatsDatabaseData.h"
#include "scenes/kit/UiKit.h"
#include "stats/StatUI.h"
#include "stats/StatsHandler.h"

namespace game::scenes {

namespace {

using Tavik::Stats::StatTypes;
using Tavik::Stats::StatUI;

// Row geometry, canvas units: three rows fill the 960-high tab.
constexpr float kRowHeight = 290;
constexpr float kRowGap = 24;
constexpr float kRowInset = 32;    // left and right of each row
constexpr float kTextLeft = 262;   // where the name, description and effect start
// The button takes 40 + 280 = 320 units from the row's right edge, so 330 leaves a gap of 10.
// Widening the button or moving it left means raising this too.
constexpr float kTextRight = 330;  // room kept for the buy button
constexpr glm::vec2 kButtonSize{280, 170};
constexpr float kButtonRight = 40;  // from the row's right edge to the button's

// A type without a case gets the neutral panel colour, so a new stat still builds a badge before
// it has a colour of its own.
engine::Color BadgeColor(StatTypes type) {
    switch (type) {
        case StatTypes::Attack: return Palette::danger;
        case StatTypes::Defence: return Palette::accentBlue;
        case StatTypes::Income: return Palette::coin;
    }
    return Palette::panelLight;
}

// Scales only the colour channels and keeps alpha, so a darkened tint stays as opaque as the
// original: k = 0.75 turns a channel of 0.8 into 0.6.
engine::Color Darker(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The badge's "purchase" pop: a quick swell and settle of its scale.
std::shared_ptr<const engine::AnimatorController> PurchasePopController() {
    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    // Idle holds all three axes at 1, which gives the badge a definite resting scale once Pop
    // hands back.
    idle->AddTrack("", engine::TransformProperty::LocalScale, engine::AnimationCurve({{0, 1}}),
                   engine::AnimationCurve({{0, 1}}), engine::AnimationCurve({{0, 1}}));
    auto pop = std::make_shared<engine::AnimationClip>("Pop");
    const engine::AnimationCurve swell({{0.0f, 1.0f}, {0.1f, 1.22f}, {0.28f, 1.0f}});  // seconds, scale
    pop->AddTrack("", engine::TransformProperty::LocalScale, swell, swell, swell);

    auto controller = std::make_shared<engine::AnimatorController>();
    // The transition condition below refers to the trigger by this name, so the two strings must
    // change together.
    controller->AddParameter("purchase", engine::AnimatorParameterType::Trigger);
    const int idleState = controller->AddState("Idle", idle, true);
    const int popState = controller->AddState("Pop", pop, false);
    controller->defaultState = idleState;
    controller->AddTransition(engine::AnimatorTransition::kAnyState, popState)
        .conditions.push_back({engine::AnimatorConditionMode::If, "purchase", 0});
    engine::AnimatorTransition& back = controller->AddTransition(popState, idleState);
    // The way back has no condition and relies on exit time alone: 1.0 means one full pass of Pop,
    // 0.28 seconds, before Idle takes over.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// Left: the stat's icon on a coloured disc with the level in a pill below it.
void BuildBadge(engine::Transform& row, StatUI& view, StatTypes type,
                const std::shared_ptr<const engine::AnimatorController>& pop) {
    engine::Image& disc = UiKit::Panel(row, "Badge", BadgeColor(type), "circle");
    disc.type = engine::Image::Type::Simple;
    UiKit::PlaceAt(disc.gameObject(), {0, 0.5f}, {135, 22}, {190, 190});
    view.icon = &UiKit::Icon(disc.transform(), "Icon", "", {118, 118});
    // The animator sits on the disc, so the icon, its child, swells along with it. The level pill
    // is a child of the row and keeps its size.
    view.onPurchaseAnimators.emplace_back(&disc.gameObject().AddComponent<engine::Animator>(pop));

    engine::Image& pill = UiKit::Panel(row, "LevelPill", Palette::panelDark);
    UiKit::PlaceAt(pill.gameObject(), {0, 0}, {135, 58}, {184, 56});
    engine::Text& level = UiKit::Label(pill.transform(), "Level", "Level 0", 30);
    UiKit::Fill(level.gameObject());
    view.levelText = &level;
}

// Middle: name, description, and the effect now -> after the next level.
void BuildTexts(engine::Transform& row, StatUI& view) {
    // The texts stretch between the row's left and right edges, so this is a size relative to the
    // row: -(262 + 330) = -592, meaning 592 units narrower than the row, whatever its width.
    const float width = -(kTextLeft + kTextRight);
    engine::Text& name = UiKit::Label(row, "Name", "", 54, Palette::text, engine::TextAnchor::MiddleLeft);
    UiKit::Place(name.gameObject(), {0, 1}, {1, 1}, {0, 1}, {kTextLeft, -26}, {width, 68});
    view.nameText = &name;

    engine::Text& description =
        UiKit::Label(row, "Description", "", 32, Palette::textDim, engine::TextAnchor::UpperLeft, false);
    description.outlineWidth = 0;
    UiKit::Place(description.gameObject(), {0, 1}, {1, 1}, {0, 1}, {kTextLeft, -98}, {width, 80});
    view.descriptionText = &description;

    engine::Image& effect = UiKit::Panel(row, "Effect", Palette::panelDark);
    UiKit::Place(effect.gameObject(), {0, 0}, {1, 0}, {0, 0}, {kTextLeft, 28}, {width, 84});
    engine::Text& from = UiKit::Label(effect.transform(), "From", "", 42, Palette::textDim);
    // "From" takes the left 42 % of the strip and "To" the right 42 %, which leaves the middle 16
    // % for the arrow.
    UiKit::Place(from.gameObject(), {0, 0}, {0.42f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view.from = &from;
    engine::Image& arrow = UiKit::Icon(effect.transform(), "Arrow", "arrow", {46, 46});
    arrow.color = Palette::accentGreen;
    engine::Text& to = UiKit::Label(effect.transform(), "To", "", 46, Palette::accentGreen);
    UiKit::Place(to.gameObject(), {0.58f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view.to = &to;
    // At the top level there is no next value, so the arrow and "To" are listed for hiding while
    // "From" is left out and keeps showing the current effect.
    view.hiddenWhenMaxed.push_back(&arrow.gameObject());
    view.hiddenWhenMaxed.push_back(&to.gameObject());
}

// Right: the hold-to-buy button with the price in coins, and the MAX badge that covers it.
void BuildBuyButton(engine::Transform& row, StatUI& view) {
    // Measured from the middle of the row's right edge: x = -(40 + 280 / 2) = -180, and 16 units
    // up to make room for the hint below. The MAX badge reuses this point and size, so it covers
    // the button exactly.
    const glm::vec2 centre{-(kButtonRight + kButtonSize.x / 2), 16};
    engine::Image& face = UiKit::Panel(row, "BuyButton", Palette::text);
    UiKit::PlaceAt(face.gameObject(), {1, 0.5f}, centre, kButtonSize);
    auto& hold = face.gameObject().AddComponent<HoldButton>();
    hold.buttonValues.image = &face;
    // All three states share one sprite, so the button's state shows through the tints alone.
    hold.buttonValues.normalImage = engine::SpriteRef("rounded_rect");
    hold.buttonValues.pressedImage = engine::SpriteRef("rounded_rect");
    hold.buttonValues.disabledImage = engine::SpriteRef("rounded_rect");
    hold.buttonValues.normalTint = Palette::accentGreen;
    hold.buttonValues.pressedTint = Darker(Palette::accentGreen, 0.75f);
    hold.buttonValues.disabledTint = Palette::disabled;
    // The listener holds a Ref rather than a plain pointer and checks it on each call, so a press
    // does nothing once the view is gone.
    hold.onClick.AddListener([ui = engine::Ref<StatUI>(&view)] {
        if (StatUI* v = ui.get()) v->Buy();
    });
    view.holdButton = &hold;

    engine::Text& caption = UiKit::Label(face.transform(), "Caption", "UPGRADE", 30);
    UiKit::Place(caption.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-20, 44});
    engine::Image& coin = UiKit::Icon(face.transform(), "Coin", "coin", {60, 60});
    UiKit::PlaceAt(coin.gameObject(), {0.5f, 0}, {-72, 58}, {60, 60});
    engine::Text& price =
        UiKit::Label(face.transform(), "Price", "0", 54, Palette::text, engine::TextAnchor::MiddleLeft);
    // Pivoted on its left edge, the price starts 34 units left of the button's middle and grows
    // rightwards to 126, inside the half-width of 140. More digits therefore never push into the
    // coin.
    UiKit::Place(price.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0.5f}, {-34, 58}, {160, 72});
    view.priceText = &price;

    engine::Text& hint = UiKit::Label(row, "HoldHint", "HOLD TO BUY MORE", 22, Palette::textDim);
    hint.outlineWidth = 0;
    UiKit::PlaceAt(hint.gameObject(), {1, 0}, {centre.x, 36}, {kButtonSize.x, 32});
    view.hiddenWhenMaxed.push_back(&hint.gameObject());
    // The face takes no presses without the coins; the catcher behind it says why.
    AddRefusalCatcher(face, "NOT ENOUGH COINS");

    // A target graphic, so a maxed-out row also stops presses reaching the button below.
    engine::Image& maxed = UiKit::Panel(row, "MaxedOut", Palette::accent);
    UiKit::PlaceAt(maxed.gameObject(), {1, 0.5f}, centre, kButtonSize);
    engine::Text& maxLabel = UiKit::Label(maxed.transform(), "Label", "MAX", 64);
    UiKit::Fill(maxLabel.gameObject());
    // Starts hidden; the view receives the object itself so that it can be switched on at the
    // level cap.
    maxed.gameObject().SetActive(false);
    view.levelMaxedOut = &maxed.gameObject();
}

// Makes one row and returns its view for the handler to bind. The StatUI is added before the three
// builders run because each of them writes into it.
StatUI& BuildRow(engine::Transform& shop, int index, StatTypes type,
                 const std::shared_ptr<const engine::AnimatorController>& pop) {
    engine::Image& row = UiKit::Panel(shop, "StatRow_" + std::string(Tavik::Stats::ToString(type)), Palette::panel);
    // Rows 0, 1 and 2 start at 24, 338 and 652 units from the top. The third ends at 942, so a
    // fourth would not fit into the 960-high tab.
    const float top = kRowGap + static_cast<float>(index) * (kRowHeight + kRowGap);
    // Stretched across the shop and 2 * 32 = 64 units narrower, which leaves the inset on both
    // sides. The offset is negative because y points up.
    UiKit::Place(row.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * kRowInset, kRowHeight});
    auto& view = row.gameObject().AddComponent<StatUI>();
    BuildBadge(row.transform(), view, type, pop);
    BuildTexts(row.transform(), view);
    BuildBuyButton(row.transform(), view);
    return view;
}

}  // namespace

void BuildStatsShop(engine::Transform& contentArea) {
    engine::Scene& scene = contentArea.scene();
    // Every row exists before the handler's Awake binds them.
    scene.BeginBuild();
    engine::GameObject& shop = UiKit::Element(contentArea, "StatsShop");
    UiKit::Fill(shop);
    auto& handler = shop.AddComponent<Tavik::Stats::StatsHandler>();
    handler.statsDB = StatsDatabaseData::Database();
    handler.BuyCurrencyType = CurrencyTypes::Coins;
    handler.stats = StatsDatabaseData::Units();
    // One controller serves all rows; each badge has its own Animator, so the rows can pop
    // independently.
    const auto pop = PurchasePopController();
    for (std::size_t i = 0; i < handler.stats.size(); ++i) {
        // Taken by reference: statUI has to land in the handler's own unit, not in a copy.
        auto& unit = handler.stats[i];
        unit.statUI = &BuildRow(shop.transform(), static_cast<int>(i), unit.statType, pop);
    }
    scene.EndBuild();
}

}  // namespace game::scenes
