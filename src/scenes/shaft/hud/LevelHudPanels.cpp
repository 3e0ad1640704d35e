// The level HUD's full-screen panels: tap to start, the floor's way to the Armory, the pause
// menu, level complete and level failed, the info panel and the transition circle.
#include <string>

#include "character/AudioManager.h"
#include "level/InGameUI.h"
#include "level/InfoPanel.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/shaft/hud/LevelHudConfetti.h"
#include "scenes/shaft/hud/LevelHudFloorControls.h"
#include "scenes/shaft/hud/LevelHudKit.h"
#include "scenes/shaft/hud/ComfortSwitch.h"
#include "scenes/shaft/hud/LevelHudParts.h"
#include "scenes/shaft/hud/LevelHudReveal.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/content/LevelSounds.h"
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
using Face = LevelSprites::Face;

constexpr float kWindowWidth = 600;  // fits the narrowest canvas (640) with a margin

// The listener holds a Ref to the driver and looks it up on each click, so a click after the
// driver is gone does nothing. Capturing the plain reference would leave it dangling. `call` is
// copied into the listener and must not capture locals of the builder by reference.
template <class F>
engine::Button& Bind(engine::Button& button, InGameUI& ui, F call) {
    button.onClick.AddListener([ui = Ref<InGameUI>(&ui), call] {
        if (InGameUI* driver = ui.get()) call(*driver);
    });
    return button;
}

// Anchored across the parent's top edge with 20 units free on each side; `top` is the distance
// down from that edge. The box is 1.4 times the font size, so a 72 unit title is about 101 tall.
engine::Text& Title(Transform& parent, const char* name, const char* text, int size, Color color, float top) {
    engine::Text& label = UiKit::Label(parent, name, text, size, color);
    UiKit::Place(label.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-40, size * 1.4f});
    return label;
}

// One settings row: a caption on the left and `control` on the right.
GameObject& SettingsRow(Transform& window, const char* name, const char* caption, float top) {
    GameObject& row = UiKit::Element(window, name);
    // The row is 40 units in from each side, so 520 wide in a 600 window. At 96 tall it needs a
    // step above 96 between rows; the pause menu uses 120, which leaves a gap of 24.
    UiKit::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-80, 96});
    engine::Text& label = UiKit::Label(row.transform(), "Caption", caption, 38, Color::white(), TextAnchor::MiddleLeft);
    // The 200 units kept free on the right hold the 164 wide switch and a 36 unit gap, so a
    // caption's box never runs under the switch.
    UiKit::Fill(label.gameObject(), 0, 0, 200, 0);
    return row;
}

// A switch: a pill fill and a round handle that slides to x = +45 (on) or -45 (off); the whole
// switch is one button.
engine::Button& Switch(Transform& row, Color onColor, Ref<engine::Image>& fill, Ref<engine::Image>& handle) {
    // `fill` and `handle` are outputs: they are set to the two images so that whoever owns the
    // setting can redraw the switch. It is built looking switched on, whatever the setting's
    // value.
    GameObject& root = UiKit::Element(row, "Switch");
    UiKit::Place(root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {164, 78});
    engine::Image& pill = UiKit::Panel(root.transform(), "Fill", onColor, LevelSprites::kToggleFillOn);
    UiKit::Fill(pill.gameObject());
    engine::Image& knob = UiKit::Panel(root.transform(), "Handle", Color::white(), LevelSprites::kToggleHandleOn);
    knob.type = engine::Image::Type::Simple;
    // The knob lets presses through to the pill, which is the button's target graphic, so a tap on
    // either part works the switch.
    knob.raycastTarget = false;
    UiKit::PlaceAt(knob.gameObject(), {0.5f, 0.5f}, {InGameUI::kSwitchHandleX, InGameUI::kSwitchHandleY}, {60, 60});
    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&pill);
    fill = Ref<engine::Image>(&pill);
    handle = Ref<engine::Image>(&knob);
    return button;
}

// A comfort setting's row: its caption and a switch that flips and saves the setting.
void ComfortRow(Transform& window, const char* name, const char* caption, float top, ComfortSwitch::Setting setting) {
    GameObject& row = SettingsRow(window, name, caption, top);
    // Filled by Switch and then copied into the component, so the row needs no fields on the
    // driver, unlike the vibration and notification switches.
    Ref<engine::Image> fill, handle;
    engine::Button& button = Switch(row.transform(), Palette::accentGreen, fill, handle);
    auto& comfort = button.gameObject().AddComponent<ComfortSwitch>();
    comfort.setting = setting;
    comfort.fill = fill;
    comfort.handle = handle;
    // The same guard as in Bind, here for the switch component: a click after it is gone does
    // nothing.
    button.onClick.AddListener([ref = Ref<ComfortSwitch>(&comfort)] {
        if (ref) ref->Toggle();
    });
}

// Anchored to the parent's bottom centre, with `bottom` as the gap under the button. At 116 tall,
// a value of 60 puts its top edge 176 units above the parent's bottom.
engine::Button& BigButton(Transform& parent, const char* name, const char* label, Color color, float bottom) {
    engine::Button& button = UiKit::Button(parent, name, label, color, 52);
    UiKit::Place(button.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, bottom}, {340, 116});
    return button;
}

// The faces one of which an end panel shows (the driver picks one at random).
Transform& FaceHolder(Transform& window, const char* name, std::initializer_list<Face> faces, float top) {
    GameObject& holder = UiKit::Element(window, name);
    UiKit::Place(holder, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {200, 200});
    int i = 0;
    for (Face face : faces) {
        // The counter rises inside the name, so the faces are Face0, Face1 and so on, and it is
        // already 1 when the first face reaches the next line. Only that face starts active, so
        // the holder shows a single face even before a pick is made.
        GameObject& f = LevelSprites::BuildFace(holder.transform(), "Face" + std::to_string(i++), face, 190);
        f.SetActive(i == 1);
    }
    return holder.transform();
}

}  // namespace

// The dimming panel is itself the button, so a tap anywhere on the screen starts the level. The
// driver gets a reference to the same object, which lets it remove the caption, the hints and the
// button together.
void BuildHudTapToStart(HudContext& c) {
    engine::Image& panel = UiKit::Panel(c.root, "TapToStart", Color{0, 0, 0, 0.38f}, LevelSprites::kWhite);
    UiKit::Fill(panel.gameObject());
    Transform& t = panel.transform();
    engine::Text& shaft = UiKit::Label(t, "ShaftTitle", c.look.shaftTitle, 64, c.look.accent);
    // Between the ARMORY button and the floor, clear of the level number on the floor.
    UiKit::Place(shaft.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 245}, {-60, 90});
    engine::Text& tap = UiKit::Label(t, "TapText", "TAP TO START", 80);
    // The centred pivot makes the breathing swell outward evenly instead of from one edge. The
    // three lower lines stack without overlap, measured from the bottom of the screen: this one
    // spans 340 to 460, the move hint 280 to 340 and the goal hint 220 to 280.
    UiKit::Place(tap.gameObject(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 400}, {-40, 120});
    tap.gameObject().AddComponent<engine::Animator>(LevelHudKit::Breathe());
    // One line each down to a 20:9 phone's 648-unit-wide canvas.
    engine::Text& hint = UiKit::Label(t, "MoveHint", "Hold and drag anywhere to move", 32, Palette::textDim);
    UiKit::Place(hint.gameObject(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 310}, {-40, 60});
    engine::Text& goal = UiKit::Label(t, "GoalHint", "Stand on the glowing pad to ride up", 32, Palette::textDim);
    UiKit::Place(goal.gameObject(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 250}, {-40, 60});
    auto& button = panel.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&panel);
    Bind(button, c.ui, [](InGameUI& ui) { ui.StartLevel(); });
    c.ui.tapToStartPanel = Ref<GameObject>(&panel.gameObject());
}

void BuildHudArmoryButton(HudContext& c) {
    engine::Button& button = UiKit::Button(c.root, "ArmoryButton", "ARMORY", Palette::accentBlue, 38);
    // Hung from the top right corner, so it keeps its distance from the top on any canvas width:
    // it spans 336 to 420 units down.
    UiKit::Place(button.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-LevelHudKit::kMargin, -336}, {220, 84});
    engine::Image& shield = UiKit::Icon(button.transform(), "Icon", LevelSprites::kShield, {58, 58});
    UiKit::PlaceAt(shield.gameObject(), {0, 0.5f}, {38, 0}, {58, 58});
    // The left inset moves the caption beside the shield, whose centre is 38 units in from the
    // button's left edge.
    if (engine::Text* label = UiKit::ButtonLabel(button)) UiKit::Fill(label->gameObject(), 66, 6, 10, 6);
    Bind(button, c.ui, [](InGameUI& ui) {
        // The flag is tested first and set before the load, so a second tap, or a tap while the
        // driver is already loading, neither repeats the sound nor asks for another load.
        if (ui.isLoading) return;
        ui.isLoading = true;  // the floor's controls go and a second tap does nothing
        if (AudioManager* audio = ui.audioManager.get()) audio->Play(LevelSounds::kButtonClick);
        engine::SceneManager::LoadScene(0);
    });
    // Placed on the canvas root and not on the button, because its LateUpdate switches the button
    // off; on the button itself it would stop running and could not switch it on again.
    auto& floorControls = c.root.gameObject().AddComponent<LevelHudFloorControls>();
    floorControls.ui = Ref<InGameUI>(&c.ui);
    floorControls.controls = Ref<GameObject>(&button.gameObject());
}

// The window is laid out from both ends: the last row ends at 680 + 96 = 776 units from the top,
// and Resume starts at 1040 - 176 = 864. That leaves 88 units, too little for another 120 unit row
// unless the window grows.
void BuildHudPauseMenu(HudContext& c) {
    GameObject& overlay = LevelHudKit::Overlay(c.root, "PausePanel", Palette::scrim);
    engine::Image& window =
        LevelHudKit::Window(overlay.transform(), "Window", {kWindowWidth, 1040}, {0, 20}, Palette::panel);
    Transform& w = window.transform();
    engine::Text& title = Title(w, "Title", "PAUSED", 72, Color::white(), 40);
    // The hidden speed-up: five taps on the title.
    engine::Image& secret = UiKit::Panel(title.transform(), "SpeedUp", Color::clear(), LevelSprites::kWhite);
    // Covers the whole title with a fully transparent image, which shows nothing yet still gives
    // the button an area to hit.
    UiKit::Fill(secret.gameObject());
    auto& speedUp = secret.gameObject().AddComponent<engine::Button>();
    speedUp.SetTargetGraphic(&secret);
    // Equal normal and pressed tints keep a press from showing. Each tap just calls
    // IncreaseTimeScale; no taps are counted here.
    speedUp.normalColor = speedUp.pressedColor = Color::white();
    Bind(speedUp, c.ui, [](InGameUI& ui) { ui.IncreaseTimeScale(); });

    // Volume: the sound badge (its sprite tells on from off) and the slider.
    GameObject& volume = UiKit::Element(w, "Volume");
    UiKit::Place(volume, {0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-80, 104});
    engine::Image& badge = UiKit::Panel(volume.transform(), "SoundIcon", Palette::accentBlue, LevelSprites::kSoundOn);
    badge.type = engine::Image::Type::Simple;
    // The badge only indicates the sound's state and takes no presses; the slider beside it is the
    // control.
    badge.raycastTarget = false;
    UiKit::Place(badge.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100});
    LevelSprites::BuildSpeaker(badge.transform(), 78, Color::white());
    engine::Slider& slider = LevelHudKit::DragSlider(volume.transform(), "VolumeSlider", Palette::accentBlue, 44, 64);
    // Leaves 130 units free on the left for the badge and 10 on the right. In the 520 wide row the
    // slider is 520 - 140 = 380 wide and its centre is shifted by 60, so it spans 130 to 510, 30
    // clear of the 100 wide badge. The height of 44 must match the track height given to
    // DragSlider, or the handle is no longer round.
    UiKit::Place(slider.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {(130 - 10) * 0.5f, 0}, {-(130 + 10), 44});
    // Starts at full without running change listeners, so this starting value is not taken for a
    // change by the player.
    slider.SetValueWithoutNotify(1);

    GameObject& haptics = SettingsRow(w, "Haptics", "VIBRATION", 320);
    // Switch writes the image references straight into the driver's fields, which is why they are
    // absent from the assignments at the end.
    engine::Button& hapticSwitch =
        Switch(haptics.transform(), Palette::accentGreen, c.ui.hapticFillImage, c.ui.hapticHandleImage);
    Bind(hapticSwitch, c.ui, [](InGameUI& ui) { ui.ToggleHaptic(); });
    GameObject& notes = SettingsRow(w, "Notifications", "NOTIFICATIONS", 440);
    engine::Button& noteSwitch =
        Switch(notes.transform(), Palette::accentGreen, c.ui.notificationFillImage, c.ui.notificationHandleImage);
    Bind(noteSwitch, c.ui, [](InGameUI& ui) { ui.ToggleNotification(); });
    // These two rows bypass the driver: each switch has its own ComfortSwitch, which holds its
    // images and is toggled directly.
    ComfortRow(w, "ReducedMotion", "REDUCED MOTION", 560, ComfortSwitch::Setting::ReducedMotion);
    ComfortRow(w, "BatteryMode", "BATTERY SAVER", 680, ComfortSwitch::Setting::BatteryMode);

    engine::Button& resume = BigButton(w, "Resume", "RESUME", Palette::accentGreen, 60);
    Bind(resume, c.ui, [](InGameUI& ui) { ui.ResumeGame(); });
    // No swell-in here: the menu opens with the game stopped, and animators run on game time.

    c.ui.pausePanel = Ref<GameObject>(&overlay);
    c.ui.soundIcon = Ref<engine::Image>(&badge);
    c.ui.soundOnSprite = engine::SpriteRef(LevelSprites::kSoundOn);
    c.ui.soundOffSprite = engine::SpriteRef(LevelSprites::kSoundOff);
    c.ui.volumeSlider = Ref<engine::Slider>(&slider);
    // The driver gets both looks of the fill and the handle, so it can swap them when a setting
    // changes.
    c.ui.fillToggleOnSprite = engine::SpriteRef(LevelSprites::kToggleFillOn);
    c.ui.fillToggleOffSprite = engine::SpriteRef(LevelSprites::kToggleFillOff);
    c.ui.handleToggleOnSprite = engine::SpriteRef(LevelSprites::kToggleHandleOn);
    c.ui.handleToggleOffSprite = engine::SpriteRef(LevelSprites::kToggleHandleOff);
    // Hidden only after everything is built and wired. The driver's pausePanel is this same
    // overlay, and LevelHudFloorControls reads its active flag to decide whether the ARMORY button
    // may show.
    overlay.SetActive(false);
}

void BuildHudEndPanels(HudContext& c) {
    // Level complete: a happy face, the prize count-up and the way on; confetti over it all.
    GameObject& complete = LevelHudKit::Overlay(c.root, "LevelCompletePanel", Palette::scrim);
    engine::Image& cw =
        LevelHudKit::Window(complete.transform(), "Window", {kWindowWidth, 780}, {0, 0}, Palette::panel);
    Title(cw.transform(), "Title", "LEVEL COMPLETE!", 58, Palette::coin, 44);
    Transform& happy = FaceHolder(cw.transform(), "HappyEmojis", {Face::Grin, Face::StarEyes, Face::HeartEyes}, 150);
    GameObject& prize = UiKit::Element(cw.transform(), "Prize");
    // The window's column runs without overlap: the faces span 150 to 350 units from the top, the
    // prize 390 to 500, and the button starts at 780 - 176 = 604.
    UiKit::Place(prize, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -390}, {420, 110});
    engine::Image& coin = UiKit::Icon(prize.transform(), "Coin", LevelSprites::kCoin, {96, 96});
    UiKit::PlaceAt(coin.gameObject(), {0, 0.5f}, {60, 0}, {96, 96});
    engine::Text& prizeText =
        UiKit::Label(prize.transform(), "PrizeMoney", "0", 76, Palette::coin, TextAnchor::MiddleLeft);
    UiKit::Fill(prizeText.gameObject(), 130, 0, 0, 0);
    engine::Button& next = BigButton(cw.transform(), "Next", "NEXT", Palette::accentGreen, 60);
    Bind(next, c.ui, [](InGameUI& ui) { ui.LoadNextLevel(); });
    // The swell-in is on the window and not on the overlay, so the scrim covers the full screen
    // from the first frame while only the window grows.
    cw.gameObject().AddComponent<engine::Animator>(LevelHudKit::Appear());
    // A child of the canvas and not of the complete panel, created after it so that it draws on
    // top. Being separate, it has to be shown and hidden through its own reference.
    GameObject& confetti = UiKit::Element(c.root, "ConfettiRain");
    UiKit::Fill(confetti);
    // The pieces are built while the object is still active; it is hidden further down, once the
    // driver has its reference.
    confetti.AddComponent<ConfettiRain>().Build();

    c.ui.levelCompletePanel = Ref<GameObject>(&complete);
    c.ui.happyEmojisHolder = Ref<Transform>(&happy);
    c.ui.prizeMoneyText = Ref<engine::Text>(&prizeText);
    c.ui.confettiRain = Ref<GameObject>(&confetti);
    c.ui.levelEndPrizeMoney = 250;
    c.ui.maxLevelPrizeIconCount = 12;
    complete.SetActive(false);
    confetti.SetActive(false);

    // Level failed: a sad face, what is kept and what is lost, and the restart.
    GameObject& failed = LevelHudKit::Overlay(c.root, "LevelFailPanel", Color{0.12f, 0.02f, 0.03f, 0.78f});
    engine::Image& fw = LevelHudKit::Window(failed.transform(), "Window", {kWindowWidth, 780}, {0, 0}, Palette::panel);
    Title(fw.transform(), "Title", "LEVEL FAILED", 64, Palette::danger, 44);
    Transform& sad = FaceHolder(fw.transform(), "SadEmojis", {Face::Sad, Face::Crying, Face::Worried}, 150);
    engine::Text& kept = UiKit::Label(fw.transform(), "Kept", "Upgrades and coins are kept.\nSkills start again.", 36,
                                      Palette::textDim, TextAnchor::MiddleCenter, false);
    // Takes the place the prize has in the other window, spanning 380 to 500 units from the top,
    // so both end panels keep the same layout above the button.
    UiKit::Place(kept.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -380}, {-60, 120});
    engine::Button& restart = BigButton(fw.transform(), "Restart", "RESTART", Palette::accent, 60);
    Bind(restart, c.ui, [](InGameUI& ui) { ui.RestartLevel(); });
    fw.gameObject().AddComponent<engine::Animator>(LevelHudKit::Appear());

    c.ui.levelFailPanel = Ref<GameObject>(&failed);
    c.ui.sadEmojisHolder = Ref<Transform>(&sad);
    // Both end panels start hidden, and the driver's references are the handles for showing them.
    failed.SetActive(false);
}

void BuildHudInfoPanel(HudContext& c) {
    // The host carries the InfoPanel component and stays active; only the inner panel is switched
    // on and off, so hiding the window does not disable the component that has to show it again.
    GameObject& host = UiKit::Element(c.root, "InfoPanel");
    UiKit::Fill(host);
    auto& info = host.AddComponent<InfoPanel>();
    info.infos = {
        {"WELCOME", "Stand on the glowing pad to ride the elevator up."},
        {"CARD LEVEL UP!", "Your cards grow stronger."},
    };
    GameObject& panel = LevelHudKit::Overlay(host.transform(), "Panel", Palette::scrim);
    engine::Image& window =
        LevelHudKit::Window(panel.transform(), "Window", {kWindowWidth, 640}, {0, 0}, Palette::panel);
    Transform& w = window.transform();
    engine::Image& star = UiKit::Icon(w, "Star", LevelSprites::kStar, {120, 120});
    // From the window's top, the star spans 30 to 150 units, the label starts at 160 and is about
    // 78 tall, and the description starts at 250. A larger label font would run into the
    // description.
    UiKit::PlaceAt(star.gameObject(), {0.5f, 1}, {0, -90}, {120, 120});
    engine::Text& label = Title(w, "Label", "", 56, Palette::coin, 160);
    engine::Text& description =
        UiKit::Label(w, "Description", "", 34, Palette::textDim, TextAnchor::MiddleCenter, false);
    UiKit::Place(description.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -250}, {-80, 100});
    engine::Text& from = UiKit::Label(w, "From", "", 42);
    // The two level texts mirror each other around the arrow. Measured from the centre, this one
    // spans -280 to -60, the arrow -30 to 30 and the other 60 to 280: gaps of 30, and all within
    // the window's half width of 300.
    UiKit::PlaceAt(from.gameObject(), {0.5f, 0}, {-170, 230}, {220, 64});
    engine::Image& arrow = UiKit::Icon(w, "Arrow", LevelSprites::kArrow, {60, 60});
    UiKit::PlaceAt(arrow.gameObject(), {0.5f, 0}, {0, 230}, {60, 60});
    engine::Text& to = UiKit::Label(w, "To", "", 42, Palette::accentGreen);
    UiKit::PlaceAt(to.gameObject(), {0.5f, 0}, {170, 230}, {220, 64});
    engine::Button& ok = BigButton(w, "Ok", "GREAT!", Palette::accentGreen, 50);
    // Holds a Ref to the info panel, not to the driver, so Bind does not fit here; the check
    // inside does the same job once the panel is gone.
    ok.onClick.AddListener([p = Ref<InfoPanel>(&info)] {
        if (p) p->OnTutorialStarted();
    });
    info.panel = Ref<GameObject>(&panel);
    info.labelText = Ref<engine::Text>(&label);
    info.descriptionText = Ref<engine::Text>(&description);
    info.levelFromText = Ref<engine::Text>(&from);
    info.levelToText = Ref<engine::Text>(&to);
    panel.SetActive(false);
}

void BuildHudTransition(HudContext& c) {
    // Siblings draw in the order they are created, so the circle covers only the canvas children
    // built before this layer.
    GameObject& layer = UiKit::Element(c.root, "Transition");
    UiKit::Fill(layer);
    // Big enough to cover the corners of the widest canvas from the centre (half-diagonal of
    // 1080 x 1440 is 900).
    engine::Image& circle = UiKit::Icon(layer.transform(), "Circle", LevelSprites::kDisc, {1900, 1900});
    // The disc is 1900 across, so its radius of 950 passes the 900 unit half-diagonal by 50 at
    // full scale. A scale below about 0.95 would let the corners of that widest canvas show.
    circle.preserveAspect = false;
    circle.color = c.look.fog;
    // Even when it covers the screen the circle takes no presses, so it does not block the buttons
    // under it.
    circle.raycastTarget = false;
    auto& anim = circle.gameObject().AddComponent<engine::Animator>(LevelHudKit::TransitionCircle());
    // On the same object as the animator because both work on this circle's scale. They do not
    // compete while the controller rests in its clipless Open state.
    circle.gameObject().AddComponent<LevelHudReveal>();
    // The driver closes the circle through this animator, by setting its "on" parameter before a
    // scene change.
    c.ui.transitionCircleAnim = Ref<engine::Animator>(&anim);
}

}  // namespace game::scenes
