#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "character/AudioManager.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/EnemySpawner.h"
#include "level/ComfortSettings.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/Font.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/armory/ArmoryScene.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/shaft/LevelWorld.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/content/LevelSounds.h"
#include "scenes/SceneRegistry.h"

using namespace engine;
using game::CurrenciesHandler;
using game::CurrencyTypes;
using game::InGameUI;
using game::SaveLoadManager;

namespace {

class LevelHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::scenes::RegisterLevelScenes();
        SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
    }
    void TearDown() override { SceneManager::UnregisterAll(); }

    // Scene 1 opened on a fresh store, a few frames in.
    InGameUI& Open(TestWorld& world) {
        EXPECT_TRUE(world.LoadScene(1));
        world.Step(3);
        InGameUI* ui = world.scene().FindObjectOfType<InGameUI>();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }

    // A real tap on the middle of `object` (whatever covers it takes the tap instead).
    static void Tap(TestWorld& world, GameObject& object, int settleFrames = 3) {
        auto* rect = object.GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << object.name();
        ASSERT_TRUE(object.activeInHierarchy()) << object.name() << " is hidden";
        world.input().Tap(rect->ScreenRect().center());
        world.Step(2 + settleFrames);
    }

    static GameObject* Child(GameObject& root, const char* name) {
        Transform* t = root.transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }

    static void StartPlaying(TestWorld& world, InGameUI& ui) {
        Tap(world, *ui.tapToStartPanel);
        ASSERT_TRUE(ui.levelStarted);
    }
};

// An enemy stands 2 m tall on its road; its damage numbers rise about half a metre above it.
constexpr float kEnemyBodyAndNumbers = 2.5f;

bool HasSprite(const SpriteRef& sprite) { return !sprite.empty() && SpriteFactory::Has(sprite.name); }

Rect ScreenRectOf(GameObject& object) { return object.GetComponent<RectTransform>()->ScreenRect(); }

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The box of a label's letters as the canvas pass lays them out (pixels, y down), without the
// distance-field margin each glyph's quad carries; empty when nothing is drawn.
struct InkBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
};

InkBox InkOf(const Text& text, glm::vec2 screen) {
    InkBox box;
    PlacedText placed;
    if (!CanvasRenderer::Place(text, static_cast<int>(screen.y), placed)) return box;
    std::vector<GlyphQuad> quads;
    Font::System(placed.weight).Layout(text.text(), placed.style, placed.rect, quads);
    const float margin = Font::kPadding * placed.style.size / Font::kBaseSize;
    for (const GlyphQuad& q : quads) {
        const float x0 = q.min.x + margin, y0 = q.min.y + margin, x1 = q.max.x - margin, y1 = q.max.y - margin;
        box.x0 = box.empty ? x0 : std::min(box.x0, x0);
        box.y0 = box.empty ? y0 : std::min(box.y0, y0);
        box.x1 = box.empty ? x1 : std::max(box.x1, x1);
        box.y1 = box.empty ? y1 : std::max(box.y1, y1);
        box.empty = false;
    }
    return box;
}

bool Inside(const Rect& inner, glm::vec2 screen) {
    return inner.x >= -0.5f && inner.y >= -0.5f && inner.x + inner.width <= screen.x + 0.5f &&
           inner.y + inner.height <= screen.y + 0.5f;
}

}  // namespace

TEST_F(LevelHudTest, EveryDisplayFieldOfTheDriverIsSet) {
    TestWorld world;
    InGameUI& ui = Open(world);
    EXPECT_NE(ui.GetComponent<CanvasScaler>(), nullptr);
    for (bool set : {bool(ui.levelIndicator),
                     bool(ui.levelText),
                     bool(ui.nextLevelIndicator),
                     bool(ui.nextLevelText),
                     bool(ui.pausePanel),
                     bool(ui.tapToStartPanel),
                     bool(ui.pauseButton),
                     bool(ui.coinCounter),
                     bool(ui.levelCompletePanel),
                     bool(ui.confettiRain),
                     bool(ui.happyEmojisHolder),
                     bool(ui.prizeMoneyText),
                     bool(ui.levelFailPanel),
                     bool(ui.sadEmojisHolder),
                     bool(ui.soundIcon),
                     bool(ui.volumeSlider),
                     bool(ui.hapticHandleImage),
                     bool(ui.hapticFillImage),
                     bool(ui.notificationHandleImage),
                     bool(ui.notificationFillImage),
                     bool(ui.transitionCircleAnim),
                     bool(ui.progressSlider),
                     bool(ui.Incrementals),
                     bool(ui.IncrementalsAnim),
                     bool(ui.skillPanel),
                     bool(ui.xpBar),
                     bool(ui.GunIcons),
                     bool(ui.GunStars),
                     bool(ui.characterLevelText),
                     bool(ui.meterSlider),
                     bool(ui.meterSliderText),
                     bool(ui.audioManager)})
        EXPECT_TRUE(set);
    for (const SpriteRef* sprite : {&ui.soundOnSprite, &ui.soundOffSprite, &ui.fillToggleOnSprite,
                                    &ui.fillToggleOffSprite, &ui.handleToggleOnSprite, &ui.handleToggleOffSprite})
        EXPECT_TRUE(HasSprite(*sprite)) << sprite->name;
    EXPECT_NE(ui.soundOnSprite, ui.soundOffSprite);
    EXPECT_NE(ui.fillToggleOnSprite, ui.fillToggleOffSprite);
    EXPECT_GT(ui.levelEndPrizeMoney, 0);
    EXPECT_GT(ui.maxLevelPrizeIconCount, 0);
    EXPECT_GE(ui.happyEmojisHolder->childCount(), 2);
    EXPECT_GE(ui.sadEmojisHolder->childCount(), 2);
    EXPECT_EQ(ui.GunIcons->childCount(), 6);  // tiers of levels 0..15
    ASSERT_EQ(ui.GunStars->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_GE(ui.GunStars->GetChild(i)->childCount(), 1);
    ASSERT_EQ(ui.IncrementalObj.size(), 3u);
    for (const InGameUI::Incremental& entry : ui.IncrementalObj) {
        ASSERT_TRUE(entry.increnmentalButton && entry.priceText && entry.levelText && entry.disableCover);
        EXPECT_NE(entry.increnmentalButton->GetComponent<Animator>(), nullptr);
        EXPECT_TRUE(entry.increnmentalButton->GetComponent<Animator>()->HasParameter("pop"));
    }
    EXPECT_TRUE(ui.IncrementalsAnim->HasParameter("Open"));
    EXPECT_TRUE(ui.IncrementalsAnim->HasParameter("Close"));
    EXPECT_TRUE(ui.transitionCircleAnim->HasParameter("on"));
    auto* cards = ui.skillPanel->GetComponent<game::SkillCardPanel>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->skill_Cards.size(), 10u);
    for (const auto& card : cards->skill_Cards) EXPECT_FALSE(card.title.empty());
    EXPECT_TRUE(cards->cardTemplate.valid());

    // What the player sees at once: level 1 of 2, a fresh character, the tap-to-start overlay.
    EXPECT_EQ(ui.levelText->text(), "1");
    EXPECT_EQ(ui.nextLevelText->text(), "2");
    EXPECT_EQ(ui.characterLevelText->text(), "LVL 1");
    EXPECT_EQ(ui.meterSliderText->text(), "0.0m");
    EXPECT_TRUE(ui.tapToStartPanel->activeInHierarchy());
    for (const Ref<GameObject>* hidden : {&ui.pausePanel, &ui.levelCompletePanel, &ui.levelFailPanel, &ui.skillPanel,
                                          &ui.Incrementals, &ui.confettiRain})
        EXPECT_FALSE((*hidden)->activeInHierarchy()) << (*hidden)->name();
    EXPECT_FALSE(world.log().Contains("unknown sprite"));
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(LevelHudTest, SoundPlayerHasTheGamesSoundsAndMusicPlaysFromTheStart) {
    TestWorld world;
    InGameUI& ui = Open(world);
    game::AudioManager& audio = *ui.audioManager;
    for (std::string_view name :
         {game::scenes::LevelSounds::kButtonClick, game::scenes::LevelSounds::kMusic1,
          game::scenes::LevelSounds::kMusic2, game::scenes::LevelSounds::kShot, game::scenes::LevelSounds::kHit,
          game::scenes::LevelSounds::kEnemyDeath, game::scenes::LevelSounds::kGemPickup,
          game::scenes::LevelSounds::kCoin, game::scenes::LevelSounds::kLevelUp, game::scenes::LevelSounds::kCardPick,
          game::scenes::LevelSounds::kPurchase, game::scenes::LevelSounds::kFailure}) {
        game::Sound* sound = audio.Find(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_TRUE(sound->clip && !sound->clip->empty()) << name;
    }
    game::Sound* floorMusic = audio.Find(game::scenes::LevelSounds::kMusic1);
    ASSERT_TRUE(floorMusic->source);
    EXPECT_TRUE(floorMusic->source->isPlaying());
    EXPECT_TRUE(floorMusic->loop);
    EXPECT_FALSE(audio.Find(game::scenes::LevelSounds::kMusic2)->source->isPlaying());
}

TEST_F(LevelHudTest, TapToStartThenPauseResumeAndTheSettingsByTaps) {
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    EXPECT_FALSE(ui.tapToStartPanel->activeInHierarchy());

    Tap(world, *ui.pauseButton);
    EXPECT_TRUE(ui.pausePanel->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Vibration off: saved, and the handle slides to the left.
    GameObject* haptics = Child(*ui.pausePanel, "Haptics");
    ASSERT_NE(haptics, nullptr);
    Tap(world, *Child(*haptics, "Switch"));
    EXPECT_FALSE(SaveLoadManager::GetHapticState());
    EXPECT_FLOAT_EQ(ui.hapticHandleImage->rectTransform()->anchoredPosition().x, -InGameUI::kSwitchHandleX);
    EXPECT_EQ(ui.hapticFillImage->sprite(), ui.fillToggleOffSprite);

    // The volume slider, dragged down to almost nothing, shows the muted badge and is saved.
    ui.volumeSlider->SetValue(0.02f);
    EXPECT_EQ(ui.soundIcon->sprite(), ui.soundOffSprite);
    EXPECT_NEAR(SaveLoadManager::GetSoundVolume(), 0.02f, 1e-6f);

    GameObject* resume = Child(*ui.pausePanel, "Resume");
    ASSERT_NE(resume, nullptr);
    Tap(world, *resume);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(ui.pausePanel->activeInHierarchy());
}

TEST_F(LevelHudTest, FiveTapsOnThePauseTitleTripleTheSpeed) {
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    Tap(world, *ui.pauseButton);
    GameObject* secret = Child(*ui.pausePanel, "SpeedUp");
    ASSERT_NE(secret, nullptr);
    for (int i = 0; i < 4; ++i) Tap(world, *secret);
    EXPECT_TRUE(ui.pausePanel->activeInHierarchy());
    Tap(world, *secret);
    EXPECT_FALSE(ui.pausePanel->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(LevelHudTest, ShopEntryTapBuysTheIncrementalAndShowsItsNextPrice) {
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    CurrenciesHandler::GetInstance()->UpdateCurrency(5000, CurrencyTypes::Coins, false, false);
    ui.OpenIncrementals();
    ui.UpdateIncrementalUI();
    world.Step(20);
    ASSERT_TRUE(ui.Incrementals->activeInHierarchy());
    const std::int64_t coins = CurrenciesHandler::GetInstance()->GetAmount(CurrencyTypes::Coins);
    const int price = ui.IncrementalObj[1].price;
    Tap(world, ui.IncrementalObj[1].increnmentalButton->gameObject());  // armour
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 1);
    EXPECT_EQ(CurrenciesHandler::GetInstance()->GetAmount(CurrencyTypes::Coins), coins - price);
    EXPECT_EQ(ui.IncrementalObj[1].levelText->text(), "Level 2");
    EXPECT_EQ(ui.IncrementalObj[1].priceText->text(), std::to_string(ui.incrementalPrices[1]));
    EXPECT_GE(ui.IncrementalObj[1].increnmentalButton->GetComponent<Animator>()->TriggerCount("pop"), 1);

    // With the coins gone every entry is covered and its button inert.
    CurrenciesHandler::GetInstance()->UpdateCurrency(-CurrenciesHandler::GetInstance()->GetAmount(CurrencyTypes::Coins),
                                                     CurrencyTypes::Coins, false, false);
    ui.UpdateIncrementalUI();
    for (const InGameUI::Incremental& entry : ui.IncrementalObj) {
        if (entry.price == 0) continue;
        EXPECT_FALSE(entry.increnmentalButton->interactable());
        EXPECT_TRUE(entry.disableCover->activeSelf());
    }
}

TEST_F(LevelHudTest, GunPictureFollowsItsTierAndStars) {
    TestWorld world;
    for (int i = 0; i < 4; ++i) SaveLoadManager::IncreaseIncrementalLevel(0);  // level 4: tier 1, one star
    InGameUI& ui = Open(world);
    ui.UpdateIncrementalUI();
    for (int tier = 0; tier < ui.GunIcons->childCount(); ++tier)
        EXPECT_EQ(ui.GunIcons->GetChild(tier)->gameObject().activeSelf(), tier == 1) << tier;
    for (int star = 0; star < 3; ++star)
        EXPECT_EQ(ui.GunStars->GetChild(star)->GetChild(0)->gameObject().activeSelf(), star < 1) << star;
}

TEST_F(LevelHudTest, LevelUpShowsThreeCardsAndATapTakesOne) {
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    CurrenciesHandler::GetInstance()->UpdateCurrency(ui.neededLevelXp, CurrencyTypes::Gem, false, false);
    ui.UpdateXpBar();
    for (int i = 0; i < 60 * 5 && !(ui.skillPanel->activeInHierarchy() && Time::timeScale() == 0); ++i) world.Step();
    ASSERT_TRUE(ui.skillPanel->activeInHierarchy());
    world.Step(3);
    auto* panel = ui.skillPanel->GetComponent<game::SkillCardPanel>();
    Transform& cards = panel->cardParent->transform();
    ASSERT_EQ(cards.childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Transform* title = cards.GetChild(i)->Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->GetComponent<Text>()->text().empty());
    }
    // The three cards stand apart in a column, so each can be tapped.
    const float y0 = cards.GetChild(0)->GetComponent<RectTransform>()->ScreenRect().center().y;
    const float y1 = cards.GetChild(1)->GetComponent<RectTransform>()->ScreenRect().center().y;
    EXPECT_GT(y0 - y1, 50.0f);

    Tap(world, cards.GetChild(1)->gameObject());
    world.StepSeconds(1.0f);  // the card waits half a second of real time
    EXPECT_EQ(std::accumulate(ui.characterSkillLevels.begin(), ui.characterSkillLevels.end(), 0), 1);
    EXPECT_FALSE(ui.skillPanel->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A skill card's words stay inside its gold rim with room to spare on the narrowest and the
// smallest phones: "Every enemy pays more coins" once ran into the rim at 281 x 500.
TEST_F(LevelHudTest, EverySkillCardsWordsStayClearOfItsRim) {
    if (!Font::System(FontWeight::Bold).loaded()) GTEST_SKIP() << "no system font";
    constexpr float kRoom = 30;  // canvas units from the card's edge: the rim (about 17) and a gap
    for (glm::vec2 screen : {glm::vec2(281, 500), glm::vec2(360, 800), glm::vec2(540, 960)}) {
        TestWorld world;
        world.app().input().screenSize = screen;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        CurrenciesHandler::GetInstance()->UpdateCurrency(ui.neededLevelXp, CurrencyTypes::Gem, false, false);
        ui.UpdateXpBar();
        for (int i = 0; i < 60 * 5 && !(ui.skillPanel->activeInHierarchy() && Time::timeScale() == 0); ++i)
            world.Step();
        ASSERT_TRUE(ui.skillPanel->activeInHierarchy());
        world.Step(30);  // the cards' pop-in is over
        auto* panel = ui.skillPanel->GetComponent<game::SkillCardPanel>();
        Transform& view = *panel->cardParent->transform().GetChild(0);
        auto* controller = view.gameObject().GetComponent<game::SkillCardController>();
        ASSERT_NE(controller, nullptr);
        const std::vector<game::SkillCardPanel::Card> skills = game::scenes::LevelSkillCards();
        for (int index = 0; index < static_cast<int>(skills.size()); ++index) {
            controller->SetCard(index, skills[index].title, skills[index].explanation, 0, *panel);
            world.Step(1);
            const Rect card = view.GetComponent<RectTransform>()->ScreenRect();
            const float room = kRoom * CanvasRenderer::PixelsPerUnit(*view.GetComponent<RectTransform>());
            for (const char* part : {"Title", "Explanation"}) {
                const Text& text = *view.Find(part)->GetComponent<Text>();
                const InkBox ink = InkOf(text, screen);
                ASSERT_FALSE(ink.empty) << skills[index].title << " " << part;
                EXPECT_LE(ink.x1, card.x + card.width - room)
                    << skills[index].title << " " << part << " '" << text.text() << "' at " << screen.x << "x"
                    << screen.y;
                // Wrapped onto more lines, the words still end above the stars (ink is y down).
                const Rect stars = view.Find("Stars")->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_LE(ink.y1, screen.y - (stars.y + stars.height))
                    << skills[index].title << " " << part << " runs into the stars at " << screen.x << "x"
                    << screen.y;
            }
        }
    }
}

TEST_F(LevelHudTest, FailPanelRestartAndCompletePanelNextByTaps) {
    {
        TestWorld world;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        ui.StartCoroutine(ui.LevelFail());
        world.StepSeconds(0.5f);
        ASSERT_TRUE(ui.levelFailPanel->activeInHierarchy());
        EXPECT_FALSE(ui.pauseButton->activeInHierarchy());
        EXPECT_FALSE(ui.levelIndicator->activeInHierarchy());
        int shown = 0;
        for (int i = 0; i < ui.sadEmojisHolder->childCount(); ++i)
            shown += ui.sadEmojisHolder->GetChild(i)->gameObject().activeSelf();
        EXPECT_EQ(shown, 1);
        Tap(world, *Child(*ui.levelFailPanel, "Restart"));
        EXPECT_TRUE(ui.isLoading);
        EXPECT_TRUE(ui.transitionCircleAnim->GetBool("on"));
    }
    {
        TestWorld world;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        ui.StartCoroutine(ui.LevelComplete());
        world.StepSeconds(1.5f);
        ASSERT_TRUE(ui.levelCompletePanel->activeInHierarchy());
        EXPECT_TRUE(ui.confettiRain->activeInHierarchy());
        EXPECT_EQ(ui.prizeMoneyText->text(), "+" + std::to_string(ui.levelEndPrizeMoney));
        Tap(world, *Child(*ui.levelCompletePanel, "Next"));
        EXPECT_TRUE(ui.isLoading);
        EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 2);
    }
}

TEST_F(LevelHudTest, ArmoryButtonOnTheFloorOnlyAndItOpensTheArmory) {
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    GameObject* armory = world.scene().Find("ArmoryButton");
    ASSERT_NE(armory, nullptr);
    EXPECT_TRUE(armory->activeInHierarchy());

    ui.StartElevator();  // a ride: the ride camera takes over
    world.Step(2);
    EXPECT_FALSE(armory->activeInHierarchy());
    ui.StopElevator();
    world.Step(2);
    ASSERT_TRUE(armory->activeInHierarchy());

    Tap(world, *armory);
    EXPECT_EQ(world.scene().buildIndex(), 0);
}

TEST_F(LevelHudTest, ArmoryBackButtonOpensTheSavedLevelScene) {
    TestWorld world;
    SaveLoadManager::SetLastPlayedLevel(2);
    ASSERT_TRUE(world.LoadScene(0));
    world.Step(3);
    GameObject* back = world.scene().Find("BackToLevel");
    ASSERT_NE(back, nullptr);
    Tap(world, *back);
    EXPECT_EQ(world.scene().buildIndex(), 2);
}

// The scene a launch opens, by what the store holds.
TEST_F(LevelHudTest, LaunchOpensTheSavedLevelScene) {
    constexpr int kNothingSaved = -1000;
    struct Case {
        const char* store;
        int saved;
        int expected;
        bool warns;
    };
    for (const Case& c :
         {Case{"fresh", kNothingSaved, 1, false}, Case{"scene 2", 2, 2, false}, Case{"scene 3", 3, 3, false},
          Case{"scene 9", 9, 1, true}, Case{"the Armory", 0, 1, true}, Case{"negative", -3, 1, true}}) {
        TestWorld world;
        if (c.warns)
            world.ExpectLog(LogLevel::Warning,
                            "Saved level scene " + std::to_string(c.saved) + " is not a level scene (1 to 3)");
        if (c.saved != kNothingSaved) SaveLoadManager::SetLastPlayedLevel(c.saved);
        const int launch = game::LaunchSceneIndex();
        EXPECT_EQ(launch, c.expected) << c.store;
        EXPECT_EQ(world.log().Contains("is not a level scene", LogLevel::Warning), c.warns) << c.store;
        // The game then opens and stays there: the driver does not chase the damaged number.
        ASSERT_TRUE(world.LoadScene(launch)) << c.store;
        world.Step(3);
        EXPECT_EQ(world.scene().buildIndex(), c.expected) << c.store;
        EXPECT_EQ(SaveLoadManager::GetLastPlayedLevel(), c.expected) << c.store;
        EXPECT_EQ(world.log().Count(LogLevel::Error), 0) << c.store;
    }
}

// The floor screen at phone sizes, from a 16:9 phone to a tall 20:9 one: the top rows' parts,
// the ARMORY button and the shop's entries stay on the screen and apart.
TEST_F(LevelHudTest, FloorScreenFitsPhoneShapesWithoutOverlaps) {
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 2400), glm::vec2(720, 1280)}) {
        TestWorld world;
        world.app().input().screenSize = screen;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        ui.OpenIncrementals();
        world.Step(20);
        Scene& scene = world.scene();
        std::vector<GameObject*> parts = {&*ui.pauseButton,
                                          &*ui.coinCounter,
                                          scene.Find("ArmoryButton"),
                                          scene.Find("Level"),
                                          &ui.meterSlider->gameObject(),
                                          scene.Find("NextLevel"),
                                          scene.Find("CharacterLevel"),
                                          &ui.xpBar->gameObject(),
                                          scene.Find("GemCounter")};
        for (const InGameUI::Incremental& entry : ui.IncrementalObj)
            parts.push_back(&entry.disableCover->transform().parent()->gameObject());  // the entry's column
        // The canvas keeps 1440 units of height whatever the phone, so only the width changes.
        const glm::vec2 canvasSize = ui.GetComponent<Canvas>()->size();
        EXPECT_NEAR(canvasSize.y, 1440.0f, 0.5f);
        EXPECT_NEAR(canvasSize.x, 1440.0f * screen.x / screen.y, 0.5f);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            ASSERT_NE(parts[i], nullptr) << i;
            EXPECT_TRUE(Inside(ScreenRectOf(*parts[i]), screen))
                << parts[i]->name() << " at " << screen.x << "x" << screen.y;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(ScreenRectOf(*parts[i]), ScreenRectOf(*parts[j])))
                    << parts[i]->name() << " and " << parts[j]->name() << " at " << screen.x << "x" << screen.y;
        }
        // Every label on the play screen is at least 18 pixels tall: readable on a phone.
        const float pixelsPerUnit = screen.y / 1440.0f;
        for (const Ref<Text>* label : {&ui.levelText, &ui.nextLevelText, &ui.meterSliderText, &ui.characterLevelText})
            EXPECT_GE((*label)->fontSize * pixelsPerUnit, 18.0f) << (*label)->gameObject().name();
    }
}

// The shop's blurbs ("Blocks damage", "More hit points") ran over "Level 1": while the sheet
// swelled open its columns were narrower than the text, which kept its full size and wrapped, and
// on a 20:9 phone the blurb needs two lines at any scale. Every frame of the opening, on 16:9 to
// 20:9 screens, each blurb's letters stay inside its column and above its level.
TEST_F(LevelHudTest, ShopBlurbsStayAboveTheirLevelWhileTheSheetOpens) {
    if (!Font::System(FontWeight::Bold).loaded()) GTEST_SKIP() << "no system font";
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(405, 720), glm::vec2(432, 960), glm::vec2(1080, 2400)}) {
        TestWorld world;
        world.app().input().screenSize = screen;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        ui.OpenIncrementals();
        for (int frame = 0; frame < 24; ++frame) {
            world.Step(1);
            for (const InGameUI::Incremental& entry : ui.IncrementalObj) {
                Transform* card = entry.levelText->transform().parent();
                Transform* blurb = card->Find("Blurb");
                if (!blurb) continue;  // the gun shows its stars instead
                const std::string where = blurb->GetComponent<Text>()->text() + " at " + std::to_string(int(screen.x)) +
                                          "x" + std::to_string(int(screen.y)) + ", frame " + std::to_string(frame);
                const InkBox words = InkOf(*blurb->GetComponent<Text>(), screen);
                const InkBox level = InkOf(*entry.levelText, screen);
                ASSERT_FALSE(words.empty || level.empty) << where;
                EXPECT_LE(words.y1, level.y0) << where;
                const Rect column = card->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_GE(words.x0, column.x) << where;
                EXPECT_LE(words.x1, column.x + column.width) << where;
            }
        }
    }
}

// The tap-to-start screen's words each stay on one line from a 16:9 phone to a 20:9 one (the
// goal hint broke its last word onto a line of its own on a 20:9 phone).
TEST_F(LevelHudTest, TapToStartWordsStayOnOneLineOnEveryPhoneShape) {
    if (!Font::System(FontWeight::Bold).loaded()) GTEST_SKIP() << "no system font";
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(432, 960), glm::vec2(1080, 2400)}) {
        TestWorld world;
        world.app().input().screenSize = screen;
        InGameUI& ui = Open(world);
        for (const char* name : {"ShaftTitle", "TapText", "MoveHint", "GoalHint"}) {
            GameObject* label = Child(*ui.tapToStartPanel, name);
            ASSERT_NE(label, nullptr) << name;
            const Text& text = *label->GetComponent<Text>();
            PlacedText placed;
            ASSERT_TRUE(CanvasRenderer::Place(text, static_cast<int>(screen.y), placed)) << name;
            const Font& font = Font::System(placed.weight);
            const glm::vec2 block = font.Measure(text.text(), placed.style.size, placed.rect.width);
            EXPECT_LE(block.y, font.LineHeight(placed.style.size) * 1.01f)
                << name << " wraps at " << screen.x << "x" << screen.y;
        }
    }
}

// The banner that says saving fails covered the coin counter: it sits below the top rows.
TEST_F(LevelHudTest, TheSaveProblemBannerLeavesTheTopRowsInSight) {
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 2400)}) {
        TestWorld world;
        world.app().input().screenSize = screen;
        InGameUI& ui = Open(world);
        Scene& scene = world.scene();
        GameObject* banner = Child(ui.gameObject(), "SaveProblem");
        ASSERT_NE(banner, nullptr);
        banner->SetActive(true);  // as the notice shows it while saving fails
        world.Step(2);
        EXPECT_TRUE(Inside(ScreenRectOf(*banner), screen));
        for (GameObject* part : {&*ui.pauseButton, &*ui.coinCounter, scene.Find("Level"), scene.Find("CharacterLevel"),
                                 &ui.xpBar->gameObject(), scene.Find("GemCounter")}) {
            ASSERT_NE(part, nullptr);
            EXPECT_FALSE(Overlap(ScreenRectOf(*banner), ScreenRectOf(*part)))
                << part->name() << " at " << screen.x << "x" << screen.y;
        }
    }
}

// The sounds a player hears for what happens: pickups, the ride's music, the failure.
TEST_F(LevelHudTest, SoundsFollowWhatHappens) {
    using game::scenes::LevelSounds;
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    game::AudioManager& audio = *ui.audioManager;
    auto playing = [&audio](std::string_view name) { return audio.Find(name)->source->isPlaying(); };
    EXPECT_FALSE(playing(LevelSounds::kCoin));

    CurrenciesHandler::GetInstance()->UpdateCurrency(5, CurrencyTypes::Coins, false, false);
    world.Step(2);
    EXPECT_TRUE(playing(LevelSounds::kCoin));
    CurrenciesHandler::GetInstance()->UpdateCurrency(1, CurrencyTypes::Gem, false, false);
    world.Step(2);
    EXPECT_TRUE(playing(LevelSounds::kGemPickup));

    ui.StartElevator();
    world.Step(2);
    EXPECT_TRUE(playing(LevelSounds::kMusic2));
    EXPECT_FALSE(playing(LevelSounds::kMusic1));

    ui.StartCoroutine(ui.LevelFail());
    world.Step(2);
    EXPECT_TRUE(playing(LevelSounds::kFailure));
}

// The ride at phone shapes from 16:9 to 20:9: every road's entry point, with the enemy's body
// and its damage numbers, and the whole way down its wall to the floor, show below the top rows
// (coins, meter, level bar), so no enemy comes in unseen.
TEST_F(LevelHudTest, RideViewShowsEveryRoadBelowTheTopRows) {
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(432, 960), glm::vec2(1080, 2400)}) {
        TestWorld world;
        world.app().input().screenSize = screen;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        ui.StartElevator();
        world.StepSeconds(2.5f);  // the camera's blend to the ride rig is over
        Scene& scene = world.scene();
        float topRowsBottom = screen.y;
        for (GameObject* part : {&*ui.pauseButton, &*ui.coinCounter, scene.Find("Level"),
                                 &ui.meterSlider->gameObject(), scene.Find("NextLevel"), scene.Find("CharacterLevel"),
                                 &ui.xpBar->gameObject(), scene.Find("GemCounter")}) {
            ASSERT_NE(part, nullptr);
            topRowsBottom = std::min(topRowsBottom, ScreenRectOf(*part).y);
        }
        Camera* camera = scene.FindObjectOfType<Camera>();
        ASSERT_NE(camera, nullptr);
        auto* spawner = scene.FindObjectOfType<game::EnemySpawner>();
        ASSERT_NE(spawner, nullptr);
        for (const auto& road : spawner->roads) {
            ASSERT_TRUE(road);
            const glm::vec3 entry = road->transform().position();
            for (float up = entry.y + kEnemyBodyAndNumbers; up >= 0; up -= 0.5f) {
                const glm::vec3 p = camera->WorldToScreenPoint({entry.x, up, entry.z});
                EXPECT_LT(p.y, topRowsBottom) << road->name() << " at height " << up << ", " << screen.x << "x"
                                              << screen.y << ": hidden by the top rows";
                EXPECT_GT(p.x, 0) << road->name() << " at " << screen.x << "x" << screen.y;
                EXPECT_LT(p.x, screen.x) << road->name() << " at " << screen.x << "x" << screen.y;
            }
        }
    }
}

// Below 30 % of the maximum health the screen's edge pulses red with a heartbeat; reduced motion
// holds the edge steady (the heartbeat stays); healed above the line, or dead, it is gone.
TEST_F(LevelHudTest, LowHealthPulsesTheEdgeWithAHeartbeatAndReducedMotionHoldsItSteady) {
    using game::scenes::LevelSounds;
    for (bool reduced : {false, true}) {
        TestWorld world;
        game::ComfortSettings::SetReducedMotion(reduced);
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        auto* combat = world.scene().FindObjectOfType<game::CharacterCombat>();
        ASSERT_NE(combat, nullptr);
        GameObject* edge = Child(ui.gameObject(), "LowHealthEdge");
        ASSERT_NE(edge, nullptr);
        game::AudioManager& audio = *ui.audioManager;
        auto beating = [&audio] { return audio.Find(LevelSounds::kHeartbeat)->source->isPlaying(); };

        combat->characterHealth = combat->characterMaxHealth * 0.31f;
        world.StepSeconds(1);
        EXPECT_FALSE(edge->activeInHierarchy()) << "31 %: no warning";
        EXPECT_FALSE(beating());

        combat->characterHealth = combat->characterMaxHealth * 0.29f;
        float lowest = 1, highest = 0;
        bool beat = false;
        for (int frame = 0; frame < 120; ++frame) {
            world.Step();
            ASSERT_TRUE(edge->activeInHierarchy()) << "29 %: the warning shows, frame " << frame;
            const float alpha = edge->GetComponent<Image>()->color.a;
            lowest = std::min(lowest, alpha);
            highest = std::max(highest, alpha);
            beat = beat || beating();
        }
        EXPECT_TRUE(beat) << (reduced ? "reduced motion" : "full motion");
        if (reduced)
            EXPECT_FLOAT_EQ(lowest, highest) << "steady";
        else
            EXPECT_GT(highest - lowest, 0.3f) << "a pulse a player sees";

        combat->characterHealth = combat->characterMaxHealth;
        world.Step(2);
        EXPECT_FALSE(edge->activeInHierarchy()) << "healed";
    }
}

// Once the level has failed the stick is put away: nothing of it shows over LEVEL FAILED.
TEST_F(LevelHudTest, TheJoystickIsPutAwayOverTheFailPanel) {
    TestWorld world;
    InGameUI& ui = Open(world);
    StartPlaying(world, ui);
    auto* stick = world.scene().FindObjectOfType<Joystick>();
    ASSERT_NE(stick, nullptr);
    world.input().Press({270, 300});
    world.Step(2);
    ASSERT_TRUE(stick->isHeld());
    ui.StartCoroutine(ui.LevelFail());
    world.StepSeconds(0.5f);
    ASSERT_TRUE(ui.levelFailPanel->activeInHierarchy());
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(stick->baseRect()->gameObject().activeInHierarchy());
    world.input().Release();
    world.input().Press({270, 300}, 1);
    world.Step(4);
    EXPECT_FALSE(stick->baseRect()->gameObject().activeInHierarchy()) << "a new press brings no stick back";
}

// The pause menu's comfort switches: each tap flips and saves its setting; battery mode runs the
// game at 30 frames a second at once and in every scene opened later, the Armory too.
TEST_F(LevelHudTest, ReducedMotionAndBatteryModeSwitchesAreSavedAndHonoured) {
    {
        TestWorld world;
        InGameUI& ui = Open(world);
        EXPECT_EQ(Time::targetFrameRate(), 60);
        StartPlaying(world, ui);
        Tap(world, *ui.pauseButton);
        for (const char* row : {"ReducedMotion", "BatteryMode"}) {
            GameObject* r = Child(*ui.pausePanel, row);
            ASSERT_NE(r, nullptr) << row;
            Tap(world, *Child(*r, "Switch"));
            EXPECT_FLOAT_EQ(Child(*r, "Handle")->GetComponent<RectTransform>()->anchoredPosition().x,
                            InGameUI::kSwitchHandleX)
                << row << " shows on";
        }
        EXPECT_TRUE(game::ComfortSettings::ReducedMotion());
        EXPECT_TRUE(game::ComfortSettings::BatteryMode());
        EXPECT_EQ(Time::targetFrameRate(), 30);

        // Reopened: the switches show what was saved, the frame rate follows.
        Time::SetTargetFrameRate(60);
        ASSERT_TRUE(world.LoadScene(1));
        world.Step(3);
        EXPECT_EQ(Time::targetFrameRate(), 30);
        InGameUI* again = world.scene().FindObjectOfType<InGameUI>();
        ASSERT_NE(again, nullptr);
        GameObject* motion = Child(*again->pausePanel, "ReducedMotion");
        EXPECT_FLOAT_EQ(Child(*motion, "Handle")->GetComponent<RectTransform>()->anchoredPosition().x,
                        InGameUI::kSwitchHandleX);
        Time::SetTargetFrameRate(60);
        ASSERT_TRUE(world.LoadScene(0));
        world.Step(2);
        EXPECT_EQ(Time::targetFrameRate(), 30) << "the Armory";
    }
    Time::SetTargetFrameRate(60);
}

// A cleared ride is a reward a player sees: the floor reached and the ride's coins, for a
// moment, under the top rows; a lost ride shows no such banner.
TEST_F(LevelHudTest, AClearedRideShowsTheFloorReachedAndItsCoins) {
    for (bool cleared : {true, false}) {
        TestWorld world;
        InGameUI& ui = Open(world);
        StartPlaying(world, ui);
        CurrenciesHandler::GetInstance()->UpdateCurrency(5, CurrencyTypes::Coins, false, false);  // before the ride
        ui.StartElevator();
        world.StepSeconds(1.5f);
        ASSERT_TRUE(ui.onFight);
        CurrenciesHandler::GetInstance()->UpdateCurrency(37, CurrencyTypes::Coins, false, false);
        GameObject* banner = Child(ui.gameObject(), "FloorCleared");
        ASSERT_NE(banner, nullptr);
        if (cleared)
            ui.StopElevator();
        else
            ui.StartCoroutine(ui.LevelFail());
        world.Step(2);
        EXPECT_EQ(banner->activeInHierarchy(), cleared);
        if (!cleared) continue;
        EXPECT_EQ(Child(*banner, "Title")->GetComponent<Text>()->text(), "FLOOR 1 CLEARED!");
        EXPECT_EQ(Child(*banner, "Coins")->GetComponent<Text>()->text(), "+37");
        EXPECT_LT(ScreenRectOf(*banner).y + ScreenRectOf(*banner).height, ScreenRectOf(ui.xpBar->gameObject()).y)
            << "under the top rows";
        EXPECT_TRUE(Inside(ScreenRectOf(*banner), Input::screenSize()));
        EXPECT_FALSE(Overlap(ScreenRectOf(*banner), ScreenRectOf(*world.scene().Find("ArmoryButton"))));
        world.StepSeconds(2.6f);
        EXPECT_FALSE(banner->activeInHierarchy()) << "gone after its moment";
    }
}

// The ride's last kills often level the character up: its "LEVEL UP!" caption, pinned over the
// character's head, then rises while the floor-cleared banner is up. On a small phone it showed
// through the banner's lower half once the character had walked up the floor. At every screen
// shape, wherever the character stands and whenever in the banner's moment the level-up comes,
// each frame of the caption's pop keeps its box under the banner and on the screen.
TEST_F(LevelHudTest, TheLevelUpCaptionKeepsUnderTheFloorClearedBanner) {
    using game::scenes::ShaftLayout;
    const glm::vec2 screens[] = {{281, 500}, {405, 720}, {360, 800}, {540, 960}, {1200, 500}};
    // Where the character stands on the floor (x, z in metres): where it starts, and up at the
    // far edge, the highest its head comes on the screen.
    const glm::vec2 standings[] = {{ShaftLayout::kCharacterStart.x, ShaftLayout::kCharacterStart.z},
                                   {0, ShaftLayout::kFarZ - 0.8f},
                                   {-ShaftLayout::kHalfWidth + 0.8f, ShaftLayout::kFarZ - 0.8f}};
    for (glm::vec2 screen : screens) {
        for (glm::vec2 standing : standings) {
            for (float levelUpAfter : {0.1f, 1.0f}) {  // seconds after the ride is cleared
                TestWorld world;
                world.app().input().screenSize = screen;
                InGameUI& ui = Open(world);
                StartPlaying(world, ui);
                ui.StartElevator();
                world.StepSeconds(1.5f);
                ui.StopElevator();
                world.StepSeconds(levelUpAfter);
                Scene& scene = world.scene();
                GameObject* banner = Child(ui.gameObject(), "FloorCleared");
                GameObject* caption = scene.Find("LevelUpCaption");
                auto* hub = scene.FindObjectOfType<game::CharacterBehavior>();
                ASSERT_TRUE(banner && caption && hub);
                Transform& character = hub->transform();
                character.SetPosition({standing.x, character.position().y, standing.y});
                hub->CharacterLevelUp();
                const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                                          ", standing at (" + std::to_string(standing.x) + ", " +
                                          std::to_string(standing.y) + "), level-up " +
                                          std::to_string(levelUpAfter) + " s after the clear";
                int framesSideBySide = 0;  // frames the caption was up at full size with the banner
                for (int frame = 0; frame < 100 && banner->activeInHierarchy(); ++frame) {
                    world.Step(1);
                    if (caption->transform().localScale().y < 1.0f) continue;
                    ++framesSideBySide;
                    const Rect over = ScreenRectOf(*banner), under = ScreenRectOf(*caption);
                    EXPECT_LE(under.y + under.height, over.y)
                        << where << ", frame " << frame << ": the caption reaches into the banner";
                    EXPECT_GE(under.y, 0) << where << ": pushed off the screen";
                }
                EXPECT_GT(framesSideBySide, 10) << where;
            }
        }
    }
}
