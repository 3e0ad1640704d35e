// The level-up card panel: a dimmed screen with "LEVEL UP!", a column for the three cards drawn,
// and the card view template (icon, title, level, description, five stars, "pop").
#include <string>

#include "cards/CardGrid.h"
#include "character/AudioManager.h"
#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "level/InGameUI.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/shaft/hud/LevelHudKit.h"
#include "scenes/shaft/hud/LevelHudParts.h"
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

// The narrowest phone's canvas is 648 units wide, so a card of 600 leaves 24 on each side.
constexpr glm::vec2 kCardSize{600, 236};
constexpr float kCardGap = 22;
constexpr float kIconFrame = 150;

}  // namespace

// Cards 0 and 1 get their description from the card view (it names the shot interval); the
// grenades follow the gun's skill records 2, 3, 4.
std::vector<SkillCardPanel::Card> LevelSkillCards() {
    auto gun = [](const char* title, const char* text, int id) {
        return SkillCardPanel::Card{title, text, false, false, id, false, false};
    };
    // Passives pass 0 as their id, which is also DOUBLE SHOT's id, so the flags and not the id
    // tell the two kinds apart.
    auto passive = [](const char* title, const char* text) {
        return SkillCardPanel::Card{title, text, false, true, 0, false, false};
    };
    // A card's place in this list is its skill slot, and BuildCardView makes its icons by slot
    // number too. A card inserted in the middle would shift the later ones away from their slots,
    // so keep this order in step with LevelSprites::SkillIcon.
    return {
        gun("DOUBLE SHOT", "", 0),
        gun("DIAGONAL SHOT", "", 1),
        gun("BLAST GRENADE", "Lobs a grenade that hits for triple damage", 2),
        gun("FIRE GRENADE", "Lobs a grenade that sets enemies on fire", 3),
        gun("ICE GRENADE", "Lobs a grenade that freezes enemies in place", 4),
        SkillCardPanel::Card{"SPINNING BLADES", "Blades circle you and cut every enemy they touch", true, false, 0,
                             false, false},
        passive("SWIFT FEET", "Run faster across the floor"),
        passive("TOUGH SKIN", "More health for the rest of the climb"),
        passive("LOOTER", "Every enemy pays more coins"),
        passive("RAPID FIRE", "Your gun fires faster"),
    };
}

namespace {

// Builds one card view on the given root and hands its parts to a SkillCardController. Title and
// explanation are left empty here, because the same template serves every skill. Children draw in
// the order they are made, so the rim lies over the face and under the icon and words.
void BuildCardView(GameObject& root) {
    root.SetLayer(5);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(kCardSize);
    auto& face = root.AddComponent<engine::Image>(engine::SpriteRef(LevelSprites::kPanel));
    face.type = engine::Image::Type::Sliced;
    face.color = Palette::panel;
    Transform& t = root.transform();
    engine::Image& rim = UiKit::Panel(t, "Rim", Palette::coin, LevelSprites::kFrame);
    rim.raycastTarget = false;
    UiKit::Fill(rim.gameObject());

    engine::Image& frame = LevelHudKit::Badge(t, "IconFrame", kIconFrame, Palette::panelLight);
    UiKit::Place(frame.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {kIconFrame, kIconFrame});
    GameObject& icons = UiKit::Element(frame.transform(), "Icons");
    UiKit::Fill(icons);
    // One image for each skill slot, all stacked in the same frame, with only slot 0 active to
    // begin with. Showing another skill is then a matter of which child is active.
    for (int slot = 0; slot < LevelSprites::kSkillSlots; ++slot) {
        engine::Image& icon =
            UiKit::Icon(icons.transform(), "Icon" + std::to_string(slot), LevelSprites::SkillIcon(slot), {104, 104});
        icon.gameObject().SetActive(slot == 0);
    }

    // 22 to the icon frame, 150 for the frame and 18 of gap put the words 190 units from the
    // card's left side.
    const float textLeft = 22 + kIconFrame + 18;
    // The gold rim is about 17 units deep at the card's sides; the words keep the same gap from
    // it as from the icon on their left.
    constexpr float kTextRight = 40;
    engine::Text& title = UiKit::Label(t, "Title", "", 40, Palette::coin, TextAnchor::MiddleLeft);
    // The anchors span the card's width, so the size is an amount added to that width: 600 - 190 -
    // 40 leaves 370 units for the title.
    UiKit::Place(title.gameObject(), {0, 1}, {1, 1}, {0, 1}, {textLeft, -14}, {-textLeft - kTextRight, 54});
    engine::Text& level = UiKit::Label(t, "Level", "Level 0", 26, Palette::textDim, TextAnchor::MiddleRight);
    UiKit::Place(level.gameObject(), {1, 0}, {1, 0}, {1, 0}, {-20, 18}, {150, 44});
    engine::Text& explanation = UiKit::Label(t, "Explanation", "", 30, Color::white(), TextAnchor::UpperLeft, false);
    // The text box runs from 72 to 168 units below the top of a card 236 high. The stars reach 62
    // units up from the bottom, which leaves 6 units between them; a taller box would run into the
    // stars.
    UiKit::Place(explanation.gameObject(), {0, 1}, {1, 1}, {0, 1}, {textLeft, -72}, {-textLeft - kTextRight, 96});

    GameObject& stars = UiKit::Element(t, "Stars");
    // Five steps of 46 units make the row 230 wide, from 186 to 416. The level label on the same
    // line starts at 430, so a wider step or a sixth star would collide with it.
    UiKit::Place(stars, {0, 0}, {0, 0}, {0, 0}, {textLeft - 4, 16}, {5 * 46.0f, 46});
    for (int i = 0; i < 5; ++i) {
        engine::Image& slot = UiKit::Icon(stars.transform(), "Star" + std::to_string(i), LevelSprites::kStar, {42, 42});
        slot.color = Color{0.2f, 0.22f, 0.3f, 1};
        UiKit::Place(slot.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {i * 46.0f, 0}, {42, 42});
        // The lit star is a child of the dim one and so draws over it. It starts inactive, which
        // leaves all five stars dim until one is switched on.
        UiKit::Icon(slot.transform(), "Lit", LevelSprites::kStar, {42, 42}).gameObject().SetActive(false);
    }

    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    root.AddComponent<engine::Animator>(LevelHudKit::Pop());
    auto& controller = root.AddComponent<SkillCardController>();
    controller.title = Ref<engine::Text>(&title);
    controller.explanation = Ref<engine::Text>(&explanation);
    controller.level = Ref<engine::Text>(&level);
    controller.Icons = Ref<GameObject>(&icons);
    controller.StarP = Ref<GameObject>(&stars);
    controller.controllerButton = Ref<engine::Button>(&button);
    // The listener holds a Ref to the controller, not a bare pointer, and does nothing if the card
    // view is gone by the time of the click.
    button.onClick.AddListener([view = Ref<SkillCardController>(&controller)] {
        SkillCardController* card = view.get();
        if (!card) return;
        const SkillCardPanel* panel = card->spawner.get();
        // Read before ClickEvent, so it tells whether a card had been taken before this click.
        // Asked afterwards, it could already count this very click, and the pick sound would be
        // lost.
        const bool first = panel && !panel->cardTaken();
        card->ClickEvent();
        // A later click still reaches ClickEvent but makes no sound. Past this line panel is known
        // to be non-null, since first is false without one.
        if (!first) return;
        if (InGameUI* ui = panel->gameUI.get())
            if (AudioManager* audio = ui->audioManager.get()) audio->Play(LevelSounds::kCardPick);
    });
}

}  // namespace

// Builds the panel hidden and registers it in two places: InGameUI::skillPanel for the driver and
// LevelHud::skillCards for the world builder.
void BuildHudSkillPanel(HudContext& c) {
    GameObject& panel = LevelHudKit::Overlay(c.root, "SkillPanel", Color{0.02f, 0.03f, 0.07f, 0.8f});
    Transform& t = panel.transform();
    engine::Text& title = UiKit::Label(t, "Title", "LEVEL UP!", 96, Palette::coin);
    UiKit::Place(title.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 520}, {-40, 130});
    // The panel opens with the game stopped and animators run on game time: no swell-in.
    engine::Text& subtitle = UiKit::Label(t, "Subtitle", "CHOOSE A SKILL", 42, Palette::textDim);
    UiKit::Place(subtitle.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 430}, {-40, 60});

    GameObject& column = UiKit::Element(t, "CardParent");
    // Three cards of 236 and two gaps of 22 make 752 units. The count of three is written into
    // this sum, so drawing more cards needs a taller column.
    const float height = 3 * kCardSize.y + 2 * kCardGap;
    UiKit::PlaceAt(column, {0.5f, 0.5f}, {0, -40}, {kCardSize.x, height});
    auto& grid = column.AddComponent<Tavik::Cards::CardGrid>();
    grid.columns = 1;
    grid.cellSize = kCardSize;
    grid.spacing = {0, kCardGap};

    auto& cards = panel.AddComponent<SkillCardPanel>();
    cards.skill_Cards = LevelSkillCards();
    cards.cardParent = Ref<GameObject>(&column);
    // The panel gets the function that builds a card, so the column holds no cards yet at this
    // point.
    cards.cardTemplate = engine::Prefab("SkillCard", &BuildCardView);
    cards.gameUI = Ref<InGameUI>(&c.ui);
    c.ui.skillPanel = Ref<GameObject>(&panel);
    c.hud.skillCards = &cards;
    panel.SetActive(false);
}

}  // namespace game::scenes
