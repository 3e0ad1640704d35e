/*
 * Builds the Armory's CARDS page and its modal windows, then hands their widgets to the components
 * that run them. BuildCardsScreen creates the CardsHandler, sets its database, prices and draw
 * settings, and passes it to one builder after another; these store pointers and Refs to what they
 * make in the handler, in CardPanel or in InfoPanel. Button listeners go the other way, holding a
 * Ref to the component and calling it only while it exists. The windows are built complete and
 * then switched off. Names such as Slot0, Pack1 and Collect are also what ArmoryBot searches for.
 */
#include "scenes/armory/ArmoryCards.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cards/CardBehaviour.h"
#include "cards/CardGrid.h"
#include "cards/CardPanel.h"
#include "cards/CardRevealStage.h"
#include "cards/CardsHandler.h"
#include "level/InfoPanel.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/armory/CardDatabaseData.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/SoundBoard.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using Tavik::Cards::CardBehaviour;
using Tavik::Cards::CardGrid;
using Tavik::Cards::CardPanel;
using Tavik::Cards::CardsHandler;
using Tavik::Cards::CardStatType;
using Tavik::Cards::kRarityCount;

// ---- authored tables ------------------------------------------------------------------------

constexpr int kSlotCount = 4;
// Entry i becomes slot i's unlockStage in BuildSlots. Raising kSlotCount without adding an entry
// here would compile and leave a 0 at the end, since missing array entries are zero-initialised.
constexpr int kSlotUnlockStages[kSlotCount] = {1, 3, 5, 8};  // level numbers
constexpr float kRandomRange = 0.12f;                        // share of the database
constexpr float kMaxBoughtCardPosition = 0.75f;
// One card costs 50 and ten cost 450, so the big pack is 50 cheaper than ten single ones (10 * 50
// = 500).
constexpr std::int64_t kPackPrice1 = 50;  // diamonds
constexpr std::int64_t kPackPrice2 = 450;
constexpr const char* kCardMark = "star";  // the sprite of a card not yet revealed, and of the packs

// Draw offsets 0..2 (in units of the range) leaning toward 0, so a pack mostly brings the
// cards at its position and now and then a rarer one.
engine::AnimationCurve DrawCurve() { return engine::AnimationCurve({{-1, 0, 0, 0}, {1, 2, 2, 2}}); }

// Scales red, green and blue and keeps alpha, so a darkened panel stays as opaque as its source
// colour. Tiles and slots use it for the backdrop inside a rim of the undimmed rarity colour.
Color Dim(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---- animations ---------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, std::vector<engine::Keyframe> keys) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    engine::AnimationCurve curve(std::move(keys));
    // One curve drives both x and y, so the element keeps its proportions while it swells or
    // shrinks. The z axis gets an empty curve because a flat element has no depth to scale.
    clip->AddTrack("", engine::TransformProperty::LocalScale, curve, curve, engine::AnimationCurve());
    return clip;
}

// Idle, and one state per trigger entered from any state; one-shot states fall back to Idle.
struct TriggeredState {
    // Names both the animator parameter and the state it leads to. It is a raw pointer, so the
    // text must outlive the call; the lists below pass string literals.
    const char* trigger;
    std::shared_ptr<engine::AnimationClip> clip;
    // A looping state gets no way back to Idle, so another trigger has to end it.
    bool loop;
};

// Turns a list of states into a controller. For the list show, hide it makes three states (Idle,
// show, hide), two triggers, two transitions from any state and, as neither loops, two transitions
// back to Idle.
std::shared_ptr<const engine::AnimatorController> Triggered(std::vector<TriggeredState> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    const int idle = controller->AddState("Idle");
    for (const TriggeredState& s : states) {
        controller->AddParameter(s.trigger, engine::AnimatorParameterType::Trigger);
        const int state = controller->AddState(s.trigger, s.clip, s.loop);
        // Starting from any state lets a trigger cut into a clip that is still running, so a
        // window can be hidden while it is still swelling in.
        controller->AddTransition(engine::AnimatorTransition::kAnyState, state)
            .conditions.push_back({engine::AnimatorConditionMode::If, s.trigger, 0});
        if (!s.loop) {
            auto& back = controller->AddTransition(state, idle);
            // This transition has no condition of its own; the exit time is what ties it to the
            // clip's playback, so that a one-shot state is not left as soon as it is entered.
            back.hasExitTime = true;
        }
    }
    return controller;
}

// Modal windows: a quick swell in, a quick shrink out (seconds).
std::shared_ptr<const engine::AnimatorController> PanelController() {
    // Built on the first call and then shared by the windows that use it, which is why it is
    // handed out as const. Hide stops at a scale of 0.88, so the clip alone does not make a window
    // vanish; show begins at 0.85 and ends at 1, which brings the size back on the next opening.
    static auto shared = Triggered({
        {"show", ScaleClip("Show", {{0, 0.85f}, {0.12f, 1.04f}, {0.2f, 1}}), false},
        {"hide", ScaleClip("Hide", {{0, 1}, {0.1f, 0.88f}}), false},
    });
    return shared;
}

// A revealed card lands: it comes in small, overshoots and settles (seconds).
std::shared_ptr<const engine::AnimatorController> RevealCardController() {
    // Played on the holder around the large card, whose inner element is scaled by 2.1, so the two
    // multiply: the card appears at 0.4 * 2.1 = 0.84 of tile size, peaks at 1.12 * 2.1 = 2.35 and
    // rests at 2.1.
    static auto shared = Triggered({
        {"show", ScaleClip("Show", {{0, 0.4f}, {0.16f, 1.12f}, {0.28f, 1}}), false},
    });
    return shared;
}

std::shared_ptr<const engine::AnimatorController> SlotController() {
    // The lambda is called on the spot to initialise the static, so the wobble clip and the
    // controller are made once and shared by the slots.
    static auto shared = [] {
        auto wobble = std::make_shared<engine::AnimationClip>("Shake");
        // Swings to -5 degrees, over to 5 and back to 0 within 0.32 seconds. Both ends are 0, so
        // the loop repeats without a jump.
        engine::AnimationCurve z({{0, 0}, {0.08f, -5}, {0.24f, 5}, {0.32f, 0}});
        wobble->AddTrack("", engine::TransformProperty::LocalEulerAngles, engine::AnimationCurve(),
                         engine::AnimationCurve(), z);
        // Shake loops, so a slot goes on wobbling until another trigger is set. That is what the
        // idle trigger is for: its short state holds the scale at 1 and then falls back to the
        // base Idle state, which is a separate state despite the similar name.
        return Triggered({
            {"idle", ScaleClip("Idle", {{0, 1}}), false},
            {"shake", wobble, true},
            {"reminder", ScaleClip("Reminder", {{0, 1}, {0.15f, 1.12f}, {0.3f, 1}}), false},
        });
    }();
    return shared;
}

// Tiles pop in once; their animator is switched off a second later.
std::shared_ptr<const engine::AnimatorController> TileController() {
    // Not made with Triggered, because a tile has to pop in by itself: there is no trigger here,
    // just Appear followed by Idle.
    static auto shared = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        // Appear has to stay the first state added, since the transition below refers to it by the
        // index 0.
        controller->AddState("Appear", ScaleClip("Appear", {{0, 0.8f}, {0.15f, 1.05f}, {0.25f, 1}}), false);
        const int idle = controller->AddState("Idle");
        controller->AddTransition(0, idle).hasExitTime = true;
        return controller;
    }();
    return shared;
}

// ---- widgets ------------------------------------------------------------------------------

// A progress bar: rounded track, rounded fill; not interactive.
engine::Slider& Bar(Transform& parent, const char* name, Color fill) {
    // The track doubles as the rim. The fill sits in an area inset by 5 units on each side, so a
    // bar 40 units high has a fill 30 high and the outline colour still shows around it when the
    // bar is full.
    engine::Image& track = UiKit::Panel(parent, name, Palette::outline);
    // Neither the track nor the fill takes presses, so a bar lying on a card tile lets the tap
    // through to the tile's button.
    track.raycastTarget = false;
    GameObject& area = UiKit::Element(track.transform(), "FillArea");
    UiKit::Fill(area, 5, 5, 5, 5);
    engine::Image& fillImage = UiKit::Panel(area.transform(), "Fill", fill);
    fillImage.raycastTarget = false;
    UiKit::Fill(fillImage.gameObject());
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.SetFillRect(fillImage.gameObject().GetComponent<engine::RectTransform>());
    return slider;
}

// Makes the weak kind of handle that can be tested before use, for objects that components keep
// beyond the build.
Ref<GameObject> R(GameObject& go) { return Ref<GameObject>(&go); }

GameObject& Modal(Transform& overlay, const char* name, glm::vec2 windowSize, engine::Image*& window) {
    // Builds the shell of a modal window. The returned root holds the scrim and the window
    // together and is what callers switch on and off, while content and the show and hide animator
    // go on the window, so the scrim does not swell with it.
    GameObject& root = UiKit::Element(overlay, name);
    UiKit::Fill(root);
    // Made before the window so that it lies beneath it. BuildCardPanel looks this object up by
    // the name Scrim, so the two names must change together.
    engine::Image& scrim = UiKit::Panel(root.transform(), "Scrim", Palette::scrim, "white");
    UiKit::Fill(scrim.gameObject());  // takes the presses meant for the screen below
    window = &UiKit::Panel(root.transform(), "Window", Palette::panel);
    UiKit::PlaceAt(window->gameObject(), {0.5f, 0.5f}, {0, 0}, windowSize);
    engine::Image& rim = UiKit::Panel(window->transform(), "Rim", Palette::panelLight, "rounded_frame");
    rim.raycastTarget = false;
    UiKit::Fill(rim.gameObject());
    return root;
}

engine::ParticleSystem& Sparkle(GameObject& on, Color color) {
    auto& fx = on.AddComponent<engine::ParticleSystem>();
    // The effect stays silent until the component that stores it plays it. With loop off and a
    // rate of 0, the burst is the one source of particles, so each play gives a single puff.
    fx.playOnAwake = false;
    fx.loop = false;
    fx.duration = 0.6f;
    fx.rateOverTime = 0;
    fx.bursts.push_back({0, 40, 1, 0.01f});
    fx.startLifetime = 0.8f;
    fx.startSpeed = 6;
    fx.startSize = 0.25f;
    fx.startColor = color;
    fx.shape = engine::ParticleSystem::Shape::Sphere;
    fx.maxParticles = 64;
    return fx;
}

// ---- card tile ----------------------------------------------------------------------------

void BuildTile(GameObject& root) {
    // Sets up one card tile on a bare object, for the prefab as well as for the large card of the
    // reveal. The root does not come from UiKit, so its layer and RectTransform are set here;
    // children made later lie over earlier ones, which is why the covers and badges come last.
    root.SetLayer(5);
    // The same size as the collection grid's cells and the holder of the large reveal card; a
    // change here has to be carried over to both.
    root.AddComponent<engine::RectTransform>().SetSizeDelta({186, 246});
    // This is the tile's press surface and the button's graphic. The panels laid over it turn
    // raycastTarget off so that a tap on the art, a bar or a cover still reaches the button.
    auto& base = root.AddComponent<engine::Image>(engine::SpriteRef("rounded_rect"));
    base.type = engine::Image::Type::Sliced;
    base.color = Palette::panelDark;
    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&base);
    auto& view = root.AddComponent<CardBehaviour>();
    Transform& t = root.transform();

    // One backdrop per rarity is built up front and stored in rarity order, so rarenesses[r] goes
    // with Palette::rarity[r] and a tile can change its card without new objects.
    for (int r = 0; r < kRarityCount; ++r) {
        engine::Image& art = UiKit::Panel(t, "Rarity" + std::to_string(r), Dim(Palette::rarity[r], 0.55f));
        art.raycastTarget = false;
        // The insets run left, bottom, right, top. The 64 at the bottom keeps the art clear of the
        // copies bar, which ends at 12 + 40 = 52.
        UiKit::Fill(art.gameObject(), 8, 64, 8, 8);
        engine::Image& frame = UiKit::Panel(art.transform(), "Frame", Palette::rarity[r], "rounded_frame");
        frame.raycastTarget = false;
        // Negative insets push the rim 4 units beyond the backdrop on each side.
        UiKit::Fill(frame.gameObject(), -4, -4, -4, -4);
        view.rarenesses.push_back(R(art.gameObject()));
    }
    engine::Image& icon = UiKit::Icon(t, "Icon", "star", {124, 124});
    UiKit::PlaceAt(icon.gameObject(), {0.5f, 1}, {0, -96}, {124, 124});
    view.icon = &icon;

    engine::Image& badge = UiKit::Panel(t, "LevelBadge", Palette::outline, "circle");
    badge.raycastTarget = false;
    UiKit::PlaceAt(badge.gameObject(), {0, 1}, {30, -30}, {54, 54});
    engine::Text& level = UiKit::Label(badge.transform(), "Level", "1", 30);
    UiKit::Fill(level.gameObject());
    view.levelText = &level;
    view.hideObjectsWhenItsBought.push_back(R(badge.gameObject()));

    GameObject& copies = UiKit::Element(t, "Copies");
    // The anchors stretch across the tile's width, so the size's x is a difference, not a width:
    // 186 - 20 = 166 units wide, 40 high and 12 above the bottom edge.
    UiKit::Place(copies, {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-20, 40});
    engine::Slider& bar = Bar(copies.transform(), "Bar", Palette::accentBlue);
    UiKit::Fill(bar.gameObject());
    view.upgradeSlider = &bar;
    // This is the fill and not the whole bar, so the outlined track stays in place when the fill
    // is swapped for the green Ready panel. That panel uses the fill area's inset of 5 and covers
    // the same space.
    view.normalUpgrade = R(bar.fillRect()->gameObject());
    engine::Image& ready = UiKit::Panel(bar.transform(), "Ready", Palette::accentGreen);
    ready.raycastTarget = false;
    UiKit::Fill(ready.gameObject(), 5, 5, 5, 5);
    engine::Image& arrow = UiKit::Icon(ready.transform(), "Arrow", "arrow", {34, 34});
    UiKit::PlaceAt(arrow.gameObject(), {0, 0.5f}, {20, 0}, {34, 34});
    arrow.gameObject().transform().SetLocalEulerAngles({0, 0, 90});
    view.readyToUpgrade = R(ready.gameObject());
    engine::Text& count = UiKit::Label(copies.transform(), "Count", "0/2", 28);
    UiKit::Fill(count.gameObject());
    view.upgradeText = &count;
    view.upgradeHodler = R(copies);

    engine::Image& equipped = UiKit::Panel(t, "Equipped", Palette::accentGreen);
    equipped.raycastTarget = false;
    // The copies bar ends 52 units above the bottom edge, which leaves a gap of 6 below this band.
    UiKit::Place(equipped.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 58}, {-20, 40});  // above the copies bar
    UiKit::Fill(UiKit::Label(equipped.transform(), "Label", "EQUIPPED", 26).gameObject());
    view.equippedCover = R(equipped.gameObject());

    // ArmoryBot tells an owned card by this child: it looks for the name Locked and takes the tile
    // if the object is switched off. Owned cards must therefore have the object itself
    // deactivated, not merely made transparent.
    engine::Image& lock = UiKit::Panel(t, "Locked", {0.03f, 0.04f, 0.08f, 0.78f});
    lock.raycastTarget = false;
    UiKit::Fill(lock.gameObject());
    engine::Image& padlock = UiKit::Icon(lock.transform(), "Lock", "lock", {80, 80});
    UiKit::PlaceAt(padlock.gameObject(), {0.5f, 0.5f}, {0, 10}, {80, 80});
    engine::Text& hint = UiKit::Label(lock.transform(), "Hint", "LOCKED", 26, Palette::textDim);
    UiKit::Place(hint.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 40});
    view.lockCover = R(lock.gameObject());

    // The name: shown on the reveal's tiles, where the copies bar would be.
    engine::Text& name = UiKit::Label(t, "Name", "", 25);
    UiKit::Place(name.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-12, 66});
    name.lineSpacing = 0.9f;
    name.gameObject().SetActive(false);
    view.nameText = &name;

    // The mark of a card just revealed or equipped: a breathing gold frame and a NEW badge.
    engine::Image& glow = UiKit::Panel(t, "Highlight", Palette::coin, "rounded_frame");
    glow.raycastTarget = false;
    // The frame reaches 7 units past the tile. Columns in the collection are 14 apart, so the
    // frames of two neighbours meet without overlapping.
    UiKit::Fill(glow.gameObject(), -7, -7, -7, -7);
    glow.gameObject().SetActive(false);
    view.highlight = &glow;
    engine::Image& fresh = UiKit::Panel(t, "NewBadge", Palette::danger);
    fresh.raycastTarget = false;
    // With anchor and pivot both at the top right corner, the badge sticks out 6 units to the
    // right and 8 above the tile.
    UiKit::Place(fresh.gameObject(), {1, 1}, {1, 1}, {1, 1}, {6, 8}, {92, 44});
    UiKit::Fill(UiKit::Label(fresh.transform(), "Label", "NEW", 28).gameObject());
    fresh.gameObject().SetActive(false);
    view.newBadge = R(fresh.gameObject());

    view.anim = &root.AddComponent<engine::Animator>(TileController());
    // Captures a Ref instead of the local reference, so a click that arrives after the view is
    // gone does nothing. BuildTile makes the listener for the tile it is building, so each one
    // opens its own card.
    button.onClick.AddListener([self = Ref<CardBehaviour>(&view)] {
        if (self) self->OnClicked();
    });
    AddPressFeedback(button);
}

// The prefab is defined by BuildTile, so a change to the tile shows in the collection and in the
// reveal's large card alike.
engine::Prefab TilePrefab() { return engine::Prefab("CardTile", &BuildTile); }

// ---- page parts ---------------------------------------------------------------------------

void BuildSlots(Transform& page, CardsHandler& handler) {
    // Lays out the equip slots and registers them with the handler. The position in equipSlots,
    // the number in the object's name and the index passed to EquippedItemSlot are the same i, so
    // slots must be appended in order.
    engine::Text& caption = UiKit::Label(page, "EquippedCaption", "EQUIPPED", 40, Palette::textDim);
    UiKit::Place(caption.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 48});
    constexpr float kSize = 196;
    // Spreads the slots evenly over a page 1032 units wide: (1032 - 4 * 196) / 5 = 49.6 before,
    // between and after them. The centres come out at x = 147.6, 393.2, 638.8 and 884.4. Another
    // page width needs a new number here.
    const float gap = (1032 - kSlotCount * kSize) / (kSlotCount + 1);
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Image& frame = UiKit::Panel(page, "Slot" + std::to_string(i), Palette::panelDark);
        const float x = gap + i * (kSize + gap) + kSize / 2;
        UiKit::Place(frame.gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, -60 - kSize / 2}, {kSize, kSize});
        auto& button = frame.gameObject().AddComponent<engine::Button>();
        button.SetTargetGraphic(&frame);
        Transform& t = frame.transform();
        CardsHandler::EquipSlot slot;
        // As on the tiles, there is one backdrop per rarity in index order, but here they start
        // hidden, because a new slot holds no card.
        for (int r = 0; r < kRarityCount; ++r) {
            engine::Image& bg = UiKit::Panel(t, "Bg" + std::to_string(r), Dim(Palette::rarity[r], 0.6f));
            bg.raycastTarget = false;
            UiKit::Fill(bg.gameObject(), 6, 6, 6, 6);
            engine::Image& rim = UiKit::Panel(bg.transform(), "Rim", Palette::rarity[r], "rounded_frame");
            rim.raycastTarget = false;
            UiKit::Fill(rim.gameObject());
            bg.gameObject().SetActive(false);
            slot.bgs.push_back(R(bg.gameObject()));
        }
        engine::Image& plus = UiKit::Icon(t, "Empty", "rounded_frame", {120, 120});
        plus.color = Palette::panelLight;
        engine::Image& icon = UiKit::Icon(t, "Icon", "white", {130, 130});
        UiKit::PlaceAt(icon.gameObject(), {0.5f, 0.5f}, {0, 14}, {130, 130});
        // The icon starts transparent instead of inactive, so the empty-slot frame made just
        // before it shows through.
        icon.color.a = 0;
        slot.icon = &icon;
        engine::Image& tag = UiKit::Panel(t, "LevelTag", Palette::outline);
        tag.raycastTarget = false;
        UiKit::Place(tag.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-24, 42});
        engine::Text& level = UiKit::Label(tag.transform(), "Level", "Level 1", 28);
        UiKit::Fill(level.gameObject());
        slot.levelText = &level;
        tag.gameObject().SetActive(false);
        // Added after the backdrops, icon and level tag so that it covers them. It takes no
        // presses, so a tap on a locked slot still reaches the button and can be refused visibly.
        engine::Image& lock = UiKit::Panel(t, "Locked", {0.03f, 0.04f, 0.08f, 0.8f});
        lock.raycastTarget = false;
        UiKit::Fill(lock.gameObject());
        engine::Image& padlock = UiKit::Icon(lock.transform(), "Lock", "lock", {78, 78});
        UiKit::PlaceAt(padlock.gameObject(), {0.5f, 0.5f}, {0, 22}, {78, 78});
        engine::Text& hint = UiKit::Label(lock.transform(), "Hint", "", 26, Palette::textDim);
        UiKit::Place(hint.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-8, 40});
        // The unlock follows the shaft's level number, not the pack's level bar beside the
        // slots; the caption says which level is meant.
        engine::Text& which = UiKit::Label(lock.transform(), "Which", "SHAFT LEVEL", 20, Palette::textDim);
        which.outlineWidth = 0;
        UiKit::Place(which.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-8, 30});
        slot.lockCover = R(lock.gameObject());
        slot.lockedText = &hint;
        slot.anim = &frame.gameObject().AddComponent<engine::Animator>(SlotController());
        slot.unlockStage = kSlotUnlockStages[i];
        // The slot is moved into the vector and must not be used after this line. Later appends
        // can move the stored slots in memory, so the listeners below keep the handler and the
        // index, never a pointer to a slot.
        handler.equipSlots.push_back(std::move(slot));
        button.onClick.AddListener([h = Ref<CardsHandler>(&handler), i] {
            if (h) h->EquippedItemSlot(i);
        });
        // A locked slot shakes off the tap; its cover already says which level opens it.
        AddPressFeedback(button).refuses = [h = Ref<CardsHandler>(&handler), i] {
            return h && i < static_cast<int>(h->equipSlots.size()) &&
                   h->equipSlots[static_cast<std::size_t>(i)].IsLocked();
        };
    }
}

void BuildProgress(Transform& page, CardsHandler& handler) {
    // The strip starts 272 units down, 16 below the slots, which end at 60 + 196 = 256. It ends at
    // 342, the packs take 358 to 508 and the collection begins at 528, so a change of height here
    // shifts the numbers in the builders that follow.
    engine::Image& strip = UiKit::Panel(page, "PackLevel", Palette::panelDark);
    strip.raycastTarget = false;
    UiKit::Place(strip.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -272}, {0, 70});
    engine::Image& star = UiKit::Icon(strip.transform(), "Star", "star", {52, 52});
    UiKit::PlaceAt(star.gameObject(), {0, 0.5f}, {44, 0}, {52, 52});
    engine::Text& level =
        UiKit::Label(strip.transform(), "Level", "Level 1", 38, Palette::coin, engine::TextAnchor::MiddleLeft);
    UiKit::Place(level.gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {84, 0}, {230, 0});
    handler.levelText = &level;
    engine::Slider& bar = Bar(strip.transform(), "Bar", Palette::coin);
    // Stretched anchors with a width of -360 and a shift of 160 put the left end 340 units from
    // the strip's left edge and the right end 20 from its right edge. The level text ends at 84 +
    // 230 = 314, clear of the bar.
    UiKit::Place(bar.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {160, 0}, {-360, 40});
    handler.boughtCardCounterSlider = &bar;
    engine::Text& counter = UiKit::Label(bar.transform(), "Counter", "0/50", 30);
    UiKit::Fill(counter.gameObject());
    handler.boughtCardCounterText = &counter;
}

// A pack's picture is the card mark every unrevealed card shows ("star"): one for a single
// card, a fanned stack of three for the big pack, so the two read apart before their titles.
void BuildPackPicture(Transform& button, int marks) {
    // Centres the marks around the middle of the picture. Later marks are drawn further right and
    // lower, and over the earlier ones.
    GameObject& picture = UiKit::Element(button, "Cards");
    UiKit::PlaceAt(picture, {0, 0.5f}, {70, 0}, {96, 96});
    constexpr float kFan = 22;  // canvas units between the stacked marks
    const float size = marks > 1 ? 76.0f : 96.0f;
    for (int i = 0; i < marks; ++i) {
        // For three marks the steps are -1, 0 and 1, giving offsets of (-22, 11), (0, 0) and (22,
        // -11). A single mark has step 0 and stays in the centre.
        const float step = static_cast<float>(i) - static_cast<float>(marks - 1) * 0.5f;
        engine::Image& mark = UiKit::Icon(picture.transform(), "Card" + std::to_string(i), kCardMark, {size, size});
        UiKit::PlaceAt(mark.gameObject(), {0.5f, 0.5f}, {step * kFan, -step * kFan * 0.5f}, {size, size});
        // The marks further back are shaded, so the stack reads as separate cards.
        const float shade = 1.0f - 0.15f * static_cast<float>(marks - 1 - i);
        mark.color = Color{shade, shade, shade, 1};
    }
}

// Builds one purchase button and connects it to the handler. The id counts from 0 and goes to
// Purchase as it is, while the object name counts from 1, so id 0 is Pack1. Id 0 fills the
// handler's first set of price, button and cover fields and any other id the second, so a third
// pack would need fields of its own.
void BuildPack(Transform& page, CardsHandler& handler, int id, const char* title, int marks, float x) {
    engine::Button& button = UiKit::Button(page, std::string("Pack") + std::to_string(id + 1), "", Palette::accent);
    // Both anchors share the same x, so it is a fraction of the page width. On a 1032 unit page
    // 0.25 puts the centre at 258 and the button from 10 to 506, and 0.75 puts the other from 526
    // to 1022.
    UiKit::Place(button.gameObject(), {x, 1}, {x, 1}, {0.5f, 1}, {0, -358}, {496, 150});
    Transform& t = button.transform();
    BuildPackPicture(t, marks);
    engine::Text& name = UiKit::Label(t, "Title", title, 46);
    UiKit::Place(name.gameObject(), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {60, -4}, {-130, -8});
    engine::Image& pill = UiKit::Panel(t, "Price", Dim(Palette::accent, 0.6f));
    pill.raycastTarget = false;
    UiKit::Place(pill.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {60, 14}, {220, 58});
    engine::Image& gem = UiKit::Icon(pill.transform(), "Diamond", "diamond", {46, 46});
    UiKit::PlaceAt(gem.gameObject(), {0, 0.5f}, {32, 0}, {46, 46});
    engine::Text& price = UiKit::Label(pill.transform(), "Amount", "0", 40);
    UiKit::Fill(price.gameObject(), 60, 0, 10, 0);
    engine::Image& cover = UiKit::Panel(t, "Cover", {0.05f, 0.06f, 0.1f, 0.55f});
    // The cover dims the button without blocking it: a press has to get through for the feedback
    // below to answer with its NOT ENOUGH DIAMONDS text.
    cover.raycastTarget = false;
    UiKit::Fill(cover.gameObject());
    (id == 0 ? handler.priceText1 : handler.priceText2) = &price;
    (id == 0 ? handler.purchaseButton1 : handler.purchaseButton2) = &button;
    (id == 0 ? handler.purchaseCover1 : handler.purchaseCover2) = R(cover.gameObject());
    button.onClick.AddListener([h = Ref<CardsHandler>(&handler), id] {
        if (h) h->Purchase(id);
    });
    AddPressFeedback(button, "click", "NOT ENOUGH DIAMONDS");
}

void BuildCollection(Transform& page, CardsHandler& handler) {
    // Builds the scrolling card list and the slot prompt that takes its place. ArmoryBot walks
    // from Collection to its child Content to find tiles, so both names and their nesting matter.
    engine::Image& view = UiKit::Panel(page, "Collection", Palette::panelDark);
    UiKit::Fill(view.gameObject(), 0, 0, 0, 528);
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    scroll.SetViewport(view.gameObject().GetComponent<engine::RectTransform>());
    GameObject& content = UiKit::Element(view.transform(), "Content");
    // Anchor and pivot are at the top edge, so when the grid adjusts the height the content grows
    // downwards and the first row stays put. The 400 is a starting height, which fitHeight lets
    // the grid replace.
    UiKit::Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
    auto& grid = content.AddComponent<CardGrid>();
    grid.cellSize = {186, 246};
    grid.spacing = {14, 14};
    // Five columns need 5 * 186 + 4 * 14 + 2 * 14 = 1014 units with spacing and padding, just
    // inside the 1032 wide page. A sixth would not fit without smaller cells.
    grid.columns = 5;
    grid.padding = 14;
    grid.fitHeight = true;
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    handler.spawnedCardHolderOnUI = &content.transform();
    handler.cardsScrollBar = &scroll;

    // Shown instead of the collection while a card waits for its slot.
    engine::Image& choice = UiKit::Panel(page, "Equipping", Palette::panelLight);
    // The same insets as the collection, so the prompt takes up exactly its area and leaves the
    // slots above free to be tapped.
    UiKit::Fill(choice.gameObject(), 0, 0, 0, 528);
    engine::Text& ask = UiKit::Label(choice.transform(), "Ask", "TAP AN OPEN SLOT TO EQUIP", 44, Palette::coin);
    UiKit::Place(ask.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-40, 60});
    engine::Image& art = UiKit::Icon(choice.transform(), "Card", "star", {170, 170});
    UiKit::PlaceAt(art.gameObject(), {0.5f, 0.5f}, {0, 10}, {170, 170});
    engine::Button& cancel = UiKit::Button(choice.transform(), "Cancel", "CANCEL", Palette::danger, 40);
    UiKit::Place(cancel.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {300, 96});
    cancel.onClick.AddListener([h = Ref<CardsHandler>(&handler)] {
        if (h) h->InterruptEquipping();
    });
    AddPressFeedback(cancel);
    handler.equippingCardImage = &art;
    handler.equippingCardHolder = R(choice.gameObject());
    handler.equippingCardAnim = &choice.gameObject().AddComponent<engine::Animator>();
    // Switched off at the end of the build, as no card is waiting for a slot yet.
    choice.gameObject().SetActive(false);
}

// ---- overlay ------------------------------------------------------------------------------

// The reveal's stage: over the summary grid, below the pack level bar, the card just drawn as a
// large tile, its rarity and its place in the pack; a tap anywhere on it goes on, SKIP goes to
// the summary. The tile is the collection's own, scaled up (its texts scale with it).
void BuildRevealStage(Transform& window, CardsHandler& handler) {
    engine::Image& stage = UiKit::Panel(window, "RevealStage", Palette::panel);
    // The inset of 252 at the top is where the pack level bar ends (200 + 52), so the bar stays
    // visible. At the bottom the stage reaches down to 20 and covers the COLLECT button, which
    // occupies 50 to 170, until the reveal is over.
    UiKit::Fill(stage.gameObject(), 16, 20, 16, 252);
    auto& next = stage.gameObject().AddComponent<engine::Button>();
    next.SetTargetGraphic(&stage);
    next.normalColor = next.pressedColor = Color::white();  // the whole stage is the tap target
    Transform& t = stage.transform();

    engine::Image& glow = UiKit::Icon(t, "Glow", "soft_circle", {760, 760});
    UiKit::PlaceAt(glow.gameObject(), {0.5f, 0.5f}, {0, 90}, {760, 760});
    glow.color.a = 0.5f;
    // The pop animates the holder; the card inside it is the tile at 2.1 times its size.
    GameObject& holder = UiKit::Element(t, "BigCard");
    UiKit::PlaceAt(holder, {0.5f, 0.5f}, {0, 90}, {186, 246});
    GameObject& large = UiKit::Element(holder.transform(), "Large");
    UiKit::Fill(large);
    // The size sits on an element of its own because the pop writes the holder's scale; with both
    // on one object the animation would overwrite the 2.1. The card ends up 186 * 2.1 = 390.6 by
    // 516.6 units.
    large.transform().SetLocalScale({2.1f, 2.1f, 1});
    // The tile is built directly under the scaled element. It is created once and kept, so the
    // stage shows one drawn card after another on the same object.
    GameObject& tile = large.transform().scene().CreateGameObject("Tile", &large.transform());
    BuildTile(tile);
    // The large card only shows: a tap on it goes on with the reveal instead of opening it, and
    // it lands with the stage's pop rather than a tile's entrance.
    tile.GetComponent<engine::Button>()->SetEnabled(false);
    // Tested for null because AddPressFeedback decides what it attaches, whereas BuildTile itself
    // adds the button and the animator and they can be used directly.
    if (auto* feedback = tile.GetComponent<PressFeedback>()) feedback->SetEnabled(false);
    tile.GetComponent<engine::Animator>()->SetEnabled(false);
    holder.AddComponent<engine::Animator>(RevealCardController());

    engine::Text& rarity = UiKit::Label(t, "Rarity", "", 76);
    UiKit::Place(rarity.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -285}, {-40, 96});
    engine::Text& place = UiKit::Label(t, "Place", "1 / 1", 40, Palette::textDim, engine::TextAnchor::MiddleLeft);
    UiKit::Place(place.gameObject(), {0, 1}, {0.5f, 1}, {0, 1}, {36, -30}, {0, 60});
    engine::Text& hint = UiKit::Label(t, "Hint", "TAP TO CONTINUE", 38, Palette::textDim);
    UiKit::Place(hint.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 56});
    // Lies on top of the stage, whose whole area is a button too, so a press here goes to Skip and
    // not to Next.
    engine::Button& skip = UiKit::Button(t, "Skip", "SKIP", Palette::panelLight, 40);
    UiKit::Place(skip.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-24, -20}, {200, 84});
    AddPressFeedback(skip);

    auto& view = stage.gameObject().AddComponent<Tavik::Cards::CardRevealStage>();
    view.root = R(stage.gameObject());
    view.card = Ref<CardBehaviour>(tile.GetComponent<CardBehaviour>());
    view.rarityText = &rarity;
    view.glow = &glow;
    view.placeText = &place;
    view.skipButton = R(skip.gameObject());
    view.anim = holder.GetComponent<engine::Animator>();
    view.rareFx = &Sparkle(holder, Palette::coin);
    // Copied in palette order, so a rarity's index picks its colour, the same rule the rarity
    // backdrops follow.
    view.rarityColors.assign(std::begin(Palette::rarity), std::end(Palette::rarity));
    next.onClick.AddListener([v = Ref<Tavik::Cards::CardRevealStage>(&view)] {
        if (v) v->Next();
    });
    skip.onClick.AddListener([v = Ref<Tavik::Cards::CardRevealStage>(&view)] {
        if (v) v->Skip();
    });
    handler.revealStage = &view;
    // Hidden after the lookups and wiring above are done; the handler keeps a pointer to the view,
    // so the stage can still be reached while inactive.
    stage.gameObject().SetActive(false);
}

void BuildReveal(Transform& overlay, CardsHandler& handler) {
    // Filled in by Modal, which returns the root; the pointer is valid from the next line on.
    engine::Image* window = nullptr;
    GameObject& root = Modal(overlay, "BoughtCardPanel", {1000, 1160}, window);
    Transform& w = window->transform();
    engine::Text& title = UiKit::Label(w, "Title", "NEW CARDS!", 76, Palette::coin);
    UiKit::Place(title.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {0, 90});
    engine::Text& level = UiKit::Label(w, "Level", "Level 1", 40, Palette::textDim);
    UiKit::Place(level.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -136}, {0, 50});
    engine::Slider& bar = Bar(w, "Bar", Palette::coin);
    UiKit::Place(bar.gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {760, 52});
    engine::Text& counter = UiKit::Label(bar.transform(), "Counter", "0 / 50", 34);
    UiKit::Fill(counter.gameObject());
    GameObject& holder = UiKit::Element(w, "Cards");
    // Keeps the cards between the bar, which ends 252 units down, and the COLLECT button, whose
    // top is at 50 + 120 = 170.
    UiKit::Fill(holder, 20, 190, 20, 290);
    auto& grid = holder.AddComponent<CardGrid>();
    grid.cellSize = {176, 232};
    grid.spacing = {14, 20};
    // The big pack's ten cards make two rows. Their width is 5 * 176 + 4 * 14 + 2 * 10 = 956
    // within 960 units, and their height 2 * 232 + 20 + 2 * 10 = 504 within the 680 left by the
    // insets.
    grid.columns = 5;
    grid.padding = 10;
    engine::Button& close = UiKit::Button(w, "Collect", "COLLECT", Palette::accentGreen, 52);
    UiKit::Place(close.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 120});
    close.onClick.AddListener([h = Ref<CardsHandler>(&handler)] {
        if (h) h->CloseBoughtCardPanel();
    });
    AddPressFeedback(close);

    // Comes after the grid and the button because the stage has to lie over both.
    BuildRevealStage(w, handler);

    // The animator goes on the window while boughtCardPanel refers to the root, so hiding the
    // panel also removes the scrim.
    handler.cardBuyAnim = &window->gameObject().AddComponent<engine::Animator>(PanelController());
    handler.boughtCardPanel = R(root);
    handler.boughtCardButton = R(close.gameObject());
    handler.boughtCardPanelLevelUpFx = &Sparkle(bar.gameObject(), Palette::coin);
    handler.boughtCardPanelSlider = &bar;
    handler.boughtCardPanelText = &counter;
    handler.boughtCardLevelText = &level;
    handler.boughtCardHolder = &holder.transform();
    root.SetActive(false);
}

// One line of the stats list. The label serves as the row's object name as well as its visible
// text.
struct StatRow {
    CardStatType type;
    const char* label;
    const char* icon;
    bool unitText;
};

// The order here is the order on screen. A new stat needs just a line in this table, as BuildStats
// makes a row for each entry.
constexpr StatRow kStatRows[] = {
    {CardStatType::damage, "DAMAGE", "gun", true},
    {CardStatType::defence, "DEFENCE", "shield", false},
    {CardStatType::effect, "EFFECT", "star", false},
    {CardStatType::duration, "DURATION (s)", "speed", false},
    {CardStatType::coolDown, "COOLDOWN (s)", "fire_rate", false},
};

void BuildStats(Transform& window, CardPanel& panel) {
    GameObject& list = UiKit::Element(window, "Stats");
    // Three rows take 3 * 82 + 2 * 12 = 270 of the 300 units. A row is built for every table entry
    // all the same, so rows beyond three must be switched off for the list to fit.
    UiKit::Place(list, {0, 1}, {1, 1}, {0.5f, 1}, {0, -590}, {-60, 300});  // three rows at most
    auto& grid = list.AddComponent<CardGrid>();
    grid.cellSize = {880, 82};
    grid.spacing = {0, 12};
    grid.columns = 1;
    for (const StatRow& s : kStatRows) {
        engine::Image& row = UiKit::Panel(list.transform(), s.label, Palette::panelDark);
        row.raycastTarget = false;
        engine::Image& icon = UiKit::Icon(row.transform(), "Icon", s.icon, {58, 58});
        UiKit::PlaceAt(icon.gameObject(), {0, 0.5f}, {50, 0}, {58, 58});
        engine::Text& name =
            UiKit::Label(row.transform(), "Name", s.label, 38, Palette::textDim, engine::TextAnchor::MiddleLeft);
        UiKit::Fill(name.gameObject(), 100, 0, 300, 0);
        engine::Text& value =
            UiKit::Label(row.transform(), "Value", "0", 44, Palette::text, engine::TextAnchor::MiddleRight);
        UiKit::Fill(value.gameObject(), 500, 0, 30, 0);
        // Hands over the row's object along with its value text, so the panel can hide a whole
        // row, icon and name included.
        panel.stats.push_back({s.type, Ref<engine::Text>(&value), R(row.gameObject()), s.unitText});
    }
}

void BuildCopies(Transform& window, CardPanel& panel) {
    // The strip spans 196 to 260 units above the window's bottom, between the buttons, which end
    // at 170, and the stats list, which ends at 350.
    GameObject& area = UiKit::Element(window, "Copies");
    UiKit::Place(area, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 196}, {880, 64});
    engine::Slider& bar = Bar(area.transform(), "Bar", Palette::accentBlue);
    UiKit::Fill(bar.gameObject());
    // Unlike on the tile, the green panel covers the full bar and its rim, so the bar as a whole
    // is the counterpart it is swapped with. The count is added after both and stays readable over
    // either.
    engine::Image& full = UiKit::Panel(area.transform(), "Ready", Palette::accentGreen);
    full.raycastTarget = false;
    UiKit::Fill(full.gameObject());
    engine::Text& count = UiKit::Label(area.transform(), "Count", "0/2", 36);
    UiKit::Fill(count.gameObject());
    panel.upgradeHolder = R(area);
    panel.upgradeNormalHolder = R(bar.gameObject());
    panel.upgradeFullHolder = R(full.gameObject());
    panel.upgradeCardSlider = &bar;
    panel.upgradeCardCountText = &count;
}

void BuildCardPanel(Transform& overlay) {
    // CardPanel sits on the host, and just the frame inside is switched off. The component
    // therefore stays on an active object while its window is closed.
    GameObject& host = UiKit::Element(overlay, "CardPanel");
    UiKit::Fill(host);
    auto& panel = host.AddComponent<CardPanel>();
    engine::Image* window = nullptr;
    GameObject& frame = Modal(host.transform(), "Frame", {960, 1240}, window);
    Transform& w = window->transform();
    // Makes a tap outside the window close it. This goes to Close, while the X button calls
    // CloseButton, so behaviour meant for both has to be reachable from the two methods. The Scrim
    // child comes from Modal, and its result is used without a test.
    auto& scrimClose = frame.transform().Find("Scrim")->gameObject().AddComponent<engine::Button>();
    scrimClose.onClick.AddListener([p = Ref<CardPanel>(&panel)] {
        if (p) p->Close();
    });

    // The header strips lie on the same spot, one per rarity, and are meant to be shown one at a
    // time. The cast relies on the CardRarity values running from 0 to kRarityCount - 1.
    for (int r = 0; r < kRarityCount; ++r) {
        engine::Image& nameBg = UiKit::Panel(w, "NameBg" + std::to_string(r), Dim(Palette::rarity[r], 0.8f));
        nameBg.raycastTarget = false;
        UiKit::Place(nameBg.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 120});
        engine::Text& rarity =
            UiKit::Label(nameBg.transform(), "Rarity",
                         Tavik::Cards::RarityName(static_cast<Tavik::Cards::CardRarity>(r)), 30, Palette::text);
        UiKit::Place(rarity.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 36});
        panel.nameBGs.push_back(R(nameBg.gameObject()));
    }
    engine::Text& name = UiKit::Label(w, "Name", "", 60);
    UiKit::Place(name.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-220, 76});
    panel.nameText = &name;
    engine::Button& x = UiKit::Button(w, "Close", "X", Palette::danger, 48);
    UiKit::Place(x.gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -76}, {88, 88});
    x.onClick.AddListener([p = Ref<CardPanel>(&panel)] {
        if (p) p->CloseButton();
    });
    AddPressFeedback(x);

    // The icon backdrops follow the same index rule as the header strips. The icon is added after
    // the loop at the same centre, so it lies over whichever backdrop is shown.
    for (int r = 0; r < kRarityCount; ++r) {
        engine::Image& bg = UiKit::Panel(w, "IconBg" + std::to_string(r), Dim(Palette::rarity[r], 0.55f));
        bg.raycastTarget = false;
        UiKit::Place(bg.gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {210, -320}, {300, 300});
        engine::Image& rim = UiKit::Panel(bg.transform(), "Rim", Palette::rarity[r], "rounded_frame");
        rim.raycastTarget = false;
        UiKit::Fill(rim.gameObject());
        panel.iconBGs.push_back(R(bg.gameObject()));
    }
    engine::Image& icon = UiKit::Icon(w, "Icon", "star", {220, 220});
    UiKit::Place(icon.gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {210, -320}, {220, 220});
    panel.icon = &icon;
    engine::Text& levelCaption = UiKit::Label(w, "LevelCaption", "LEVEL", 36, Palette::textDim);
    UiKit::Place(levelCaption.gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {560, -230}, {300, 50});
    engine::Text& level = UiKit::Label(w, "Level", "1", 110, Palette::coin);
    UiKit::Place(level.gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {560, -320}, {300, 130});
    panel.levelText = &level;
    engine::Text& description =
        UiKit::Label(w, "Description", "", 36, Palette::textDim, engine::TextAnchor::MiddleCenter, false);
    UiKit::Place(description.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -488}, {-80, 90});
    panel.descriptionText = &description;

    BuildStats(w, panel);
    BuildCopies(w, panel);

    engine::Button& enhance = UiKit::Button(w, "Enhance", "ENHANCE", Palette::accentGreen, 50);
    // The two buttons share the row: 410 wide at -225 and 225, they cover -430 to -20 and 20 to
    // 430 around the middle, with a gap of 40 between them.
    UiKit::Place(enhance.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-225, 40}, {410, 130});
    enhance.onClick.AddListener([p = Ref<CardPanel>(&panel)] {
        if (p) p->Enhance();
    });
    engine::Button& equip = UiKit::Button(w, "Equip", "EQUIP", Palette::accentBlue, 50);
    UiKit::Place(equip.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {225, 40}, {410, 130});
    equip.onClick.AddListener([p = Ref<CardPanel>(&panel)] {
        if (p) p->Equip();
    });
    engine::Button& unequip = UiKit::Button(w, "Unequip", "UNEQUIP", Palette::danger, 50);
    // Exactly the place of the EQUIP button, so the two are alternatives and just one of them may
    // be active at a time.
    UiKit::Place(unequip.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {225, 40}, {410, 130});
    unequip.onClick.AddListener([p = Ref<CardPanel>(&panel)] {
        if (p) p->Unequip();
    });

    AddPressFeedback(enhance, "levelUp", "NEED MORE COPIES");
    AddPressFeedback(equip, "click", "NO OPEN SLOT");
    AddPressFeedback(unequip);

    // In the buttons' place for a card not owned yet: how to get it.
    engine::Image& notOwned = UiKit::Panel(w, "NotOwned", Palette::panelDark);
    notOwned.raycastTarget = false;
    // Covers the row from 30 to 180 units above the bottom, a little more than the buttons' 40 to
    // 170, so it can stand in for them.
    UiKit::Place(notOwned.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {880, 150});
    engine::Image& padlock = UiKit::Icon(notOwned.transform(), "Lock", "lock", {84, 84});
    UiKit::PlaceAt(padlock.gameObject(), {0, 0.5f}, {70, 0}, {84, 84});
    engine::Text& how =
        UiKit::Label(notOwned.transform(), "Text", "", 34, Palette::text, engine::TextAnchor::MiddleLeft, false);
    UiKit::Fill(how.gameObject(), 130, 8, 24, 8);
    notOwned.gameObject().SetActive(false);
    panel.notOwnedHint = R(notOwned.gameObject());
    panel.notOwnedText = &how;

    // Enhance and equip are kept as buttons, which can be disabled while still visible, and
    // unequip as a plain object to switch on and off.
    panel.enhanceButton = &enhance;
    panel.equipButton = &equip;
    panel.unequipButton = R(unequip.gameObject());
    panel.anim = &window->gameObject().AddComponent<engine::Animator>(PanelController());
    panel.upgradeFX = &Sparkle(enhance.gameObject(), Palette::accentGreen);
    panel.frame = R(frame);
    frame.SetActive(false);
}

void BuildInfoPanel(Transform& overlay) {
    // The same arrangement as the card panel: the component lives on a host that stays active, and
    // the window below it is what gets hidden.
    GameObject& host = UiKit::Element(overlay, "InfoPanel");
    UiKit::Fill(host);
    auto& info = host.AddComponent<InfoPanel>();
    info.infos = {
        {"WELCOME", "Tap the dummy to earn diamonds, then open packs."},
        {"PACK LEVEL UP!", "Your card packs now bring rarer cards."},
    };
    engine::Image* window = nullptr;
    GameObject& panel = Modal(host.transform(), "Panel", {860, 760}, window);
    Transform& w = window->transform();
    engine::Image& star = UiKit::Icon(w, "Star", "star", {150, 150});
    UiKit::PlaceAt(star.gameObject(), {0.5f, 1}, {0, -100}, {150, 150});
    engine::Text& label = UiKit::Label(w, "Label", "", 64, Palette::coin);
    UiKit::Place(label.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-60, 80});
    engine::Text& description =
        UiKit::Label(w, "Description", "", 38, Palette::textDim, engine::TextAnchor::MiddleCenter, false);
    UiKit::Place(description.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-100, 110});
    engine::Text& from = UiKit::Label(w, "From", "", 48);
    UiKit::PlaceAt(from.gameObject(), {0.5f, 0}, {-220, 270}, {300, 70});
    engine::Image& arrow = UiKit::Icon(w, "Arrow", "arrow", {70, 70});
    UiKit::PlaceAt(arrow.gameObject(), {0.5f, 0}, {0, 270}, {70, 70});
    engine::Text& to = UiKit::Label(w, "To", "", 48, Palette::accentGreen);
    UiKit::PlaceAt(to.gameObject(), {0.5f, 0}, {220, 270}, {300, 70});
    engine::Button& ok = UiKit::Button(w, "Ok", "GREAT!", Palette::accentGreen, 50);
    UiKit::Place(ok.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {380, 120});
    // The one button serves both messages, so OnTutorialStarted also runs when a pack level
    // message is dismissed.
    ok.onClick.AddListener([p = Ref<InfoPanel>(&info)] {
        if (p) p->OnTutorialStarted();
    });
    AddPressFeedback(ok);
    info.panel = R(panel);
    info.labelText = &label;
    info.descriptionText = &description;
    info.levelFromText = &from;
    info.levelToText = &to;
    panel.SetActive(false);
}

}  // namespace

// Entry point of the screen: the page's parts go under contentArea and the modal windows under
// overlayLayer. Each call creates another handler and another set of widgets, so it belongs once
// in a scene's build.
void BuildCardsScreen(Transform& contentArea, Transform& overlayLayer) {
    engine::Scene& scene = contentArea.scene();
    // Paired with EndBuild at the end. The handler is added with its fields still unset and gets
    // its data and widgets step by step in between, so further wiring belongs before EndBuild.
    scene.BeginBuild();
    // On a root object of its own: the CARDS page may start hidden, the handler must not.
    auto& handler = scene.CreateGameObject("CardsHandler").AddComponent<CardsHandler>();
    handler.cards = BuildArmoryCardDatabase();
    handler.cardTemplate = TilePrefab();
    handler.randomRange = kRandomRange;
    handler.randomCurve = DrawCurve();
    handler.maxBoughtCardPosition = kMaxBoughtCardPosition;
    handler.buyCurrencyType = CurrencyTypes::Diamond;
    handler.buyAmount1 = 1;
    handler.buyAmount2 = 10;
    handler.buyPrice1 = kPackPrice1;
    handler.buyPrice2 = kPackPrice2;

    // What the collection's moments sound like; the purchase itself rings from the ledger.
    // A card turning up rings higher the rarer it is.
    handler.OnCardRevealed.AddListener([h = Ref<CardsHandler>(&handler)](int id, int /*order*/) {
        // If the handler or the card is missing, the rarity counts as 0 and the sound plays at its
        // base value of 1.0. Otherwise each rarity step adds 0.12, so index 2 gives 1.24.
        const Tavik::Cards::CardPtr card = h ? h->GetCard(id) : nullptr;
        const int rarity = card ? Tavik::Cards::ToIndex(card->Rarity()) : 0;
        SoundBoard::Play("cardReveal", 0.9f, 1.0f + 0.12f * static_cast<float>(rarity));
    });
    handler.OnPackLevelUp.AddListener([] { SoundBoard::Play("levelUp"); });
    handler.OnCardEquipped.AddListener([](int) { SoundBoard::Play("equip"); });

    BuildSlots(contentArea, handler);
    BuildProgress(contentArea, handler);
    BuildPack(contentArea, handler, 0, "1 CARD", 1, 0.25f);
    BuildPack(contentArea, handler, 1, "10 CARDS", 3, 0.75f);
    BuildCollection(contentArea, handler);
    // The windows share one layer, and later ones lie over earlier ones: the card panel over the
    // reveal, and the info panel over both.
    BuildReveal(overlayLayer, handler);
    BuildCardPanel(overlayLayer);
    BuildInfoPanel(overlayLayer);
    scene.EndBuild();
}

}  // namespace game::scenes
