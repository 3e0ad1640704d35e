// The incremental shop: a sheet over the lower screen with the gun, armour and health entries.
#include <string>

#include "character/AudioManager.h"
#include "currencies/CurrenciesHandler.h"
#include "level/InGameUI.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/shaft/hud/LevelHudKit.h"
#include "scenes/shaft/hud/LevelHudParts.h"
#include "scenes/shaft/hud/LevelHudPriceTag.h"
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

// Fixed height in canvas units. The columns in Entry are 80 shorter and sit 30 lower, so they fill
// 10 to 410 from the bottom and leave the top 70 for the title.
constexpr float kSheetHeight = 480;
constexpr const char* kNames[3] = {"GUN", "ARMOR", "HEALTH"};
// Indexed by id like kNames. Entry reads it just for ids other than kGun, whose card shows tier
// pictures and stars instead.
constexpr const char* kBlurbs[3] = {"", "Blocks damage", "More hit points"};

// A purchase that went through changed the coins or the level; only then is the purchase heard.
void Buy(InGameUI& ui, int id) {
    // With no ledger both coin counts read 0, and the level alone tells whether the purchase went
    // through.
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    const std::int64_t coinsBefore = ledger ? ledger->GetAmount(CurrencyTypes::Coins) : 0;
    const int levelBefore = SaveLoadManager::GetIncrementalLevel(id);
    // Success is read off the state before and after the call. An upgrade that costs nothing
    // leaves the coins equal but raises the level, so both are compared.
    ui.BuyIncremental(id);
    const std::int64_t coinsAfter = ledger ? ledger->GetAmount(CurrencyTypes::Coins) : 0;
    if (coinsAfter == coinsBefore && SaveLoadManager::GetIncrementalLevel(id) == levelBefore) return;
    if (AudioManager* audio = ui.audioManager.get()) audio->Play(LevelSounds::kPurchase);
}

// The gun's tier pictures (one shown) and its three stars (the first child of each is lit).
void GunPicture(HudContext& c, Transform& entry) {
    GameObject& icons = UiKit::Element(entry, "GunIcons");
    UiKit::Place(icons, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -62}, {150, 150});
    // The tier pictures lie on top of one another, so one at a time should be active; tier 0 is
    // the one shown at the start.
    for (int tier = 0; tier < LevelSprites::kGunTiers; ++tier)
        LevelSprites::BuildGunTier(icons.transform(), tier, {150, 150}).SetActive(tier == 0);
    GameObject& stars = UiKit::Element(entry, "GunStars");
    UiKit::Place(stars, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -222}, {150, 44});
    for (int i = 0; i < 3; ++i) {
        engine::Image& slot = UiKit::Icon(stars.transform(), "Star" + std::to_string(i), LevelSprites::kStar, {42, 42});
        slot.color = Color{0.2f, 0.22f, 0.3f, 1};
        // The slots sit at -48, 0 and 48, so child order is star order from left to right.
        UiKit::PlaceAt(slot.gameObject(), {0.5f, 0.5f}, {(i - 1) * 48.0f, 0}, {42, 42});
        engine::Image& lit = UiKit::Icon(slot.transform(), "Lit", LevelSprites::kStar, {42, 42});
        lit.gameObject().SetActive(false);
    }
    // The driver gets the two containers, not the pictures, so the order of the children is what
    // tells tiers and stars apart. Keep it when adding elements.
    c.ui.GunIcons = Ref<Transform>(&icons.transform());
    c.ui.GunStars = Ref<Transform>(&stars.transform());
}

// Builds one column of the sheet and returns the references through which the driver fills in
// price, level and dimming. The id picks column, name and picture, and must be 0 to 2 because
// kNames and kBlurbs have three rows.
InGameUI::Incremental Entry(HudContext& c, Transform& sheet, int id) {
    GameObject& column = UiKit::Element(sheet, std::string("Incremental") + kNames[id]);
    // A column takes a third of the sheet: id 1 spans the anchors 1/3 to 2/3. The -16 takes 8
    // units off both sides, so neighbouring cards stand 16 apart.
    UiKit::Place(column, {id / 3.0f, 0}, {(id + 1) / 3.0f, 1}, {0.5f, 0.5f}, {0, -30}, {-16, -80});
    engine::Image& card = UiKit::Panel(column.transform(), "Card", Palette::panelLight);
    card.raycastTarget = false;
    UiKit::Fill(card.gameObject());
    Transform& t = card.transform();
    engine::Text& name = UiKit::Label(t, "Name", kNames[id], 34);
    UiKit::Place(name.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-12, 48});
    if (id == IncrementalId::kGun) {
        GunPicture(c, t);
    } else {
        engine::Image& icon = UiKit::Icon(t, "Icon", LevelSprites::IncrementalIcon(id), {120, 120});
        UiKit::PlaceAt(icon.gameObject(), {0.5f, 1}, {0, -130}, {120, 120});
        // Room for two lines between the icon and the level: a 20:9 phone's column (177 units)
        // is narrower than either blurb on one line.
        engine::Text& blurb = UiKit::Label(t, "Blurb", kBlurbs[id], 26, Palette::textDim);
        UiKit::Place(blurb.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -194}, {-12, 70});
    }
    engine::Text& level = UiKit::Label(t, "Level", "Level 1", 32, Color::white());
    UiKit::Place(level.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -268}, {-12, 44});

    engine::Button& buy = UiKit::Button(t, "Buy", "", Palette::accentGreen, 40);
    UiKit::Place(buy.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-20, 84});
    engine::Image& coin = UiKit::Icon(buy.transform(), "Coin", LevelSprites::kCoin, {48, 48});
    UiKit::PlaceAt(coin.gameObject(), {0, 0.5f}, {34, 0}, {48, 48});
    engine::Text* price = UiKit::ButtonLabel(buy);
    // These are the insets LevelHudPriceTag uses for a paid price. The tag moves the label just
    // when the coin mark flips, and the coin starts active, so a price that is paid from the start
    // keeps this layout.
    UiKit::Fill(price->gameObject(), 56, 4, 8, 4);
    buy.gameObject().AddComponent<engine::Animator>(LevelHudKit::Pop());
    auto& tag = buy.gameObject().AddComponent<LevelHudPriceTag>();
    tag.price = Ref<engine::Text>(price);
    tag.coin = Ref<GameObject>(&coin.gameObject());
    // Holds a Ref and the id by value because the listener outlives this call; a press after the
    // driver is gone does nothing.
    buy.onClick.AddListener([ui = Ref<InGameUI>(&c.ui), id] {
        if (InGameUI* driver = ui.get()) Buy(*driver, id);
    });

    // Dims the whole entry while it cannot be bought; the price stays readable through it.
    engine::Image& cover = UiKit::Panel(column.transform(), "DisableCover", Color{0.03f, 0.04f, 0.08f, 0.55f});
    // The cover takes no presses itself, so it must not be relied on to stop a purchase.
    cover.raycastTarget = false;
    UiKit::Fill(cover.gameObject());
    cover.gameObject().SetActive(false);

    InGameUI::Incremental entry;
    entry.increnmentalButton = Ref<engine::Button>(&buy);
    entry.priceText = Ref<engine::Text>(price);
    entry.levelText = Ref<engine::Text>(&level);
    entry.disableCover = Ref<GameObject>(&cover.gameObject());
    return entry;
}

}  // namespace

// Builds the sheet closed and hands the driver its object, its open and close animator and one
// entry per incremental.
void BuildHudShop(HudContext& c) {
    engine::Image& sheet = UiKit::Panel(c.root, "Incrementals", c.look.hudPanel);
    UiKit::Place(sheet.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-2 * 16, kSheetHeight});
    sheet.raycastTarget = false;  // only the buy buttons take presses; the stick works around them
    engine::Text& title = UiKit::Label(sheet.transform(), "Title", "UPGRADES", 44, c.look.accent);
    UiKit::Place(title.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-20, 60});
    // Emptied first and filled in id order, so an index into IncrementalObj is the incremental id,
    // even if the HUD is built twice on one driver.
    c.ui.IncrementalObj.clear();
    for (int id = 0; id < IncrementalId::kCount; ++id) c.ui.IncrementalObj.push_back(Entry(c, sheet.transform(), id));
    auto& anim = sheet.gameObject().AddComponent<engine::Animator>(LevelHudKit::OpenClose());
    c.ui.Incrementals = Ref<GameObject>(&sheet.gameObject());
    c.ui.IncrementalsAnim = Ref<engine::Animator>(&anim);
    sheet.gameObject().SetActive(false);
}

}  // namespace game::scenes
