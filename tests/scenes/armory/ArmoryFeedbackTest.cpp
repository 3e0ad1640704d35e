// What a player sees and hears of their taps on the Armory: the dummy's hit flash and damage
// numbers, refused purchases, the reveal's names, marked cards brought into view, the panel of
// a card not owned yet, the sounds and the saved master volume. Everything goes through taps
// on the real scene unless a test says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cards/CardBehaviour.h"
#include "cards/CardPanel.h"
#include "cards/CardRevealStage.h"
#include "cards/CardsHandler.h"
#include "cards/EnemyBehaviour.h"
#include "cards/PlayerBehaviour.h"
#include "currencies/CurrenciesHandler.h"
#include "helpers/NumberExtensions.h"
#include "level/SaveLoadManager.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/DeveloperMode.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/services/DamageNumbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/armory/ArmoryScene.h"
#include "scenes/kit/MasterVolume.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kit/SoundBoard.h"
#include "scenes/armory/TrainingDummyFeedback.h"
#include "stats/Stat.h"
#include "stats/StatsHandler.h"

using engine::GameObject;
using game::CurrenciesHandler;
using game::CurrencyTypes;
using game::scenes::MasterVolume;
using game::scenes::PressFeedback;
using game::scenes::SoundBoard;
using Tavik::Cards::CardBehaviour;
using Tavik::Cards::CardPanel;
using Tavik::Cards::CardsHandler;

namespace {

class ArmoryFeedbackTest : public ::testing::Test {
protected:
    engine::TestWorld world;

    void SetUp() override {
        CardsHandler::IsEquipping = false;
        engine::DeveloperMode::SetEnabled(true);  // the +1000 button is a developer's shortcut
        engine::SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
        ASSERT_TRUE(world.LoadScene(0));
        world.StepSeconds(1.5f);  // entrance animations, first layouts
    }
    void TearDown() override { engine::SceneManager::UnregisterAll(); }

    engine::Scene& scene() { return world.scene(); }
    GameObject& Find(const char* name) {
        GameObject* go = scene().Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    CardsHandler& cards() { return *CardsHandler::GetInstance(); }
    CurrenciesHandler& ledger() { return *CurrenciesHandler::GetInstance(); }
    SoundBoard& board() { return *SoundBoard::GetInstance(); }

    void Tap(glm::vec2 at, int settleFrames = 3) {
        world.input().Tap(at);
        world.Step(2 + settleFrames);
    }
    void Tap(const GameObject& target, int settleFrames = 3) {
        const auto* rt = target.GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << target.name();
        Tap(rt->ScreenRect().center(), settleFrames);
    }
    void Tap(const char* name, int settleFrames = 3) { Tap(Find(name), settleFrames); }
    void TapDummy() {
        const glm::vec3 chest = Find("TrainingDummy").transform().position() + glm::vec3(0, 1.4f, 0);
        const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(chest);
        Tap({screen.x, screen.y}, 0);
    }
    void Give(CurrencyTypes type, std::int64_t amount) {
        ledger().UpdateCurrency(amount, type, false, false);
        world.Step();
    }
    // A screen rectangle lies wholly inside another (a tile in the collection's view).
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }
    engine::Rect ScreenRectOf(const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->ScreenRect();
    }
    bool TileInView(const CardBehaviour& tile) {
        return Inside(ScreenRectOf(tile), Find("Collection").GetComponent<engine::RectTransform>()->ScreenRect());
    }
    int PlayedSince(int before) { return board().playedCount() - before; }
};

TEST_F(ArmoryFeedbackTest, EveryHitOnTheDummyFlashesItAndShowsItsDamageTheBreakingOneInGold) {
    auto& dummy = *Find("TrainingDummy").GetComponent<Tavik::Cards::EnemyBehaviour>();
    auto& feedback = *Find("TrainingDummy").GetComponent<game::scenes::TrainingDummyFeedback>();
    const int taps = static_cast<int>(std::ceil(dummy.maxHp / 10.0f));  // plain taps do 10
    for (int i = 1; i <= taps; ++i) {
        TapDummy();
        EXPECT_EQ(feedback.hitCount(), i);
        EXPECT_GT(feedback.flashAmount(), 0.5f) << "hit " << i << " flashes the dummy";
        EXPECT_EQ(board().lastPlayed(), i < taps ? "hit" : "pickup") << "hit " << i;
        const auto numbers = engine::DamageNumbers::Active();
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(i)) << "one number per hit, the first ones too";
        bool found = false;
        for (const engine::DamageNumber& n : numbers) {
            if (n.age > 0.1f) continue;  // the one just spawned
            found = true;
            EXPECT_EQ(n.text(), "10");
            EXPECT_FLOAT_EQ(n.value, 10.0f);
            const engine::Color expected = i < taps ? engine::Color::white() : game::scenes::Palette::coin;
            EXPECT_FLOAT_EQ(n.color.g, expected.g) << "hit " << i;
        }
        EXPECT_TRUE(found);
        world.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(feedback.flashAmount(), 0.0f) << "the flash is brief";
    }
}

TEST_F(ArmoryFeedbackTest, ADamageNumberReadsAsTheCardPanelWritesDamage) {
    auto& player = *scene().FindObjectOfType<Tavik::Cards::PlayerBehaviour>();
    const struct {
        float damage;
        std::string label;
    } cases[] = {
        {11.5f, "11.5"},  // not rounded to 12
        {2.25f, "2.3"},   // halves away from zero
        {7.0f, "7"},
        {2500.0f, Tavik::Helpers::NumberExtensions::ToUnitString(2500.0f)},
    };
    for (const auto& c : cases) {
        player.baseDamage = c.damage;
        engine::DamageNumbers::Clear();
        TapDummy();
        ASSERT_EQ(engine::DamageNumbers::Active().size(), 1u) << c.damage;
        EXPECT_EQ(engine::DamageNumbers::Active()[0].text(), c.label);
        world.StepSeconds(0.2f);
    }
}

TEST_F(ArmoryFeedbackTest, APackTapWithoutTheDiamondsShakesFlashesSaysWhyAndBuysNothing) {
    Tap("CARDSTab");
    GameObject& pack = Find("Pack1");
    auto& feedback = *pack.GetComponent<PressFeedback>();
    const glm::vec2 home = pack.GetComponent<engine::RectTransform>()->anchoredPosition();
    ASSERT_EQ(ledger().GetAmount(CurrencyTypes::Diamond), 0);

    Tap(pack, 1);
    EXPECT_EQ(feedback.refusalCount(), 1);
    EXPECT_TRUE(feedback.isShaking());
    EXPECT_GT(feedback.flashAlpha(), 0.2f);
    EXPECT_NE(pack.GetComponent<engine::RectTransform>()->anchoredPosition().x, home.x) << "the button moves";
    GameObject* reason = pack.transform().Find("RefusedReason")->gameObject().activeSelf()
                             ? &pack.transform().Find("RefusedReason")->gameObject()
                             : nullptr;
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text(),
              "NOT ENOUGH DIAMONDS");
    EXPECT_EQ(board().lastPlayed(), "refused");
    EXPECT_EQ(cards().boughtCardCounter, 0);

    world.StepSeconds(1.6f);
    EXPECT_FALSE(feedback.isShaking());
    EXPECT_EQ(feedback.flashAlpha(), 0.0f);
    EXPECT_EQ(pack.GetComponent<engine::RectTransform>()->anchoredPosition(), home) << "back where it belongs";
    EXPECT_FALSE(reason->activeSelf());

    // With the diamonds the same tap buys, and nothing is refused.
    Give(CurrencyTypes::Diamond, 50);
    const int played = board().playedCount();
    Tap(pack);
    EXPECT_EQ(feedback.refusalCount(), 1);
    EXPECT_EQ(cards().boughtCardCounter, 1);
    EXPECT_GE(PlayedSince(played), 2) << "the tap's click and the purchase";
}

TEST_F(ArmoryFeedbackTest, LeavingThePageMidShakePutsTheButtonBackAndHidesTheFlash) {
    Tap("CARDSTab");
    GameObject& pack = Find("Pack1");
    const glm::vec2 home = pack.GetComponent<engine::RectTransform>()->anchoredPosition();
    Tap(pack, 1);
    ASSERT_TRUE(pack.GetComponent<PressFeedback>()->isShaking());
    Tap("STATSTab", 1);
    Tap("CARDSTab", 1);
    EXPECT_FALSE(pack.GetComponent<PressFeedback>()->isShaking());
    EXPECT_EQ(pack.GetComponent<engine::RectTransform>()->anchoredPosition(), home);
    EXPECT_FALSE(pack.transform().Find("RefusedFlash")->gameObject().activeSelf());
    EXPECT_FALSE(pack.transform().Find("RefusedReason")->gameObject().activeSelf());
}

TEST_F(ArmoryFeedbackTest, AnUpgradeTapWithoutTheCoinsIsRefusedVisiblyAndWithTheCoinsItBuys) {
    GameObject& face = Find("BuyButton");  // the first row's (Attack)
    auto& catcher = *face.transform().parent()->Find("RefusalCatcher")->gameObject().GetComponent<PressFeedback>();
    auto* attack = Tavik::Stats::StatsHandler::GetInstance()->GetStat(Tavik::Stats::StatTypes::Attack);
    const int level = attack->level;
    ASSERT_EQ(ledger().GetAmount(CurrencyTypes::Coins), 0);

    Tap(face, 1);
    EXPECT_EQ(catcher.refusalCount(), 1) << "the press falls through the off button to its catcher";
    EXPECT_TRUE(catcher.isShaking());
    EXPECT_GT(catcher.flashAlpha(), 0.2f);
    engine::Transform* reason = face.transform().Find("RefusedReason");
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->gameObject().activeSelf());
    EXPECT_EQ(reason->Find("Label")->gameObject().GetComponent<engine::Text>()->text(), "NOT ENOUGH COINS");
    EXPECT_EQ(board().lastPlayed(), "refused");
    EXPECT_EQ(attack->level, level);
    world.StepSeconds(1.6f);

    Give(CurrencyTypes::Coins, 100000);
    Tap(face, 1);
    EXPECT_GT(attack->level, level);
    EXPECT_EQ(catcher.refusalCount(), 1) << "a press the button takes is not refused";
    EXPECT_EQ(board().lastPlayed(), "purchase");
}

TEST_F(ArmoryFeedbackTest, TheRevealNamesEachCardAndTheCollectionShowsTheFirstNewOneMarked) {
    Tap("CARDSTab");
    Give(CurrencyTypes::Diamond, cards().buyPrice2);
    const int played = board().playedCount();
    Tap("Pack2");
    // Two cards looked at one by one, the rest skipped to the summary.
    world.StepSeconds(1.0f);
    Tap(cards().revealStage->gameObject(), 30);
    Tap(cards().revealStage->gameObject(), 30);
    Tap(*cards().revealStage->skipButton, 10);
    engine::Transform& holder = *cards().boughtCardHolder;
    ASSERT_EQ(holder.childCount(), cards().buyAmount2);
    std::set<int> drawn;
    for (engine::Transform* child : holder.children()) {
        const auto* tile = child->gameObject().GetComponent<CardBehaviour>();
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->nameText);
        EXPECT_TRUE(tile->nameText->gameObject().activeInHierarchy()) << "a name under every revealed card";
        EXPECT_EQ(tile->nameText->text(), tile->card()->Name());
        drawn.insert(tile->card()->ID());
    }
    EXPECT_GE(PlayedSince(played), 3) << "the purchase and the cards turning up are heard";

    Tap(*cards().boughtCardButton, 40);
    ASSERT_FALSE(cards().boughtCardPanel->activeSelf());
    int shown = 0;
    for (int id = 0; id < static_cast<int>(cards().spawnedCards.size()); ++id) {
        const CardBehaviour& tile = *cards().spawnedCards[static_cast<std::size_t>(id)];
        EXPECT_EQ(tile.isMarked(), drawn.count(id) == 1) << tile.card()->Name();
        EXPECT_EQ(tile.showsNewBadge(), drawn.count(id) == 1) << "a fresh store: every drawn card is new";
        EXPECT_FALSE(tile.nameText->gameObject().activeSelf()) << "the collection keeps its tiles as they were";
        if (tile.isMarked() && TileInView(tile)) ++shown;
    }
    EXPECT_GE(shown, 1) << "a marked card is in view";

    // Opening a marked tile clears its mark.
    const int first = *drawn.begin();
    CardBehaviour& tile = *cards().spawnedCards[static_cast<std::size_t>(first)];
    cards().ShowInCollection(first, true);
    world.Step(2);
    Tap(tile.gameObject());
    EXPECT_FALSE(tile.isMarked());
    EXPECT_TRUE(CardPanel::GetInstance()->IsActive());
}

TEST_F(ArmoryFeedbackTest, ACardAtTheFarEndOfTheCollectionIsScrolledIntoViewWhenItIsEquipped) {
    Tap("CARDSTab");
    const int last = static_cast<int>(cards().spawnedCards.size()) - 1;
    CardBehaviour& tile = *cards().spawnedCards[static_cast<std::size_t>(last)];
    tile.card()->Load(Tavik::Cards::Card::SaveUnit{last, 1, 0});
    cards().OnCardChanged.Invoke();
    world.Step(2);
    ASSERT_FALSE(TileInView(tile)) << "the last row starts below the view at 540 x 960";

    CardPanel::GetInstance()->ShowPanel(tile.card(), cards());
    world.StepSeconds(0.3f);
    Tap("Equip", 10);
    ASSERT_TRUE(CardsHandler::IsEquipping);
    Tap("Slot0", 20);
    ASSERT_FALSE(CardsHandler::IsEquipping);
    ASSERT_TRUE(tile.card()->IsEquipped);
    EXPECT_TRUE(TileInView(tile)) << "the equipped card is brought into view";
    EXPECT_TRUE(tile.isMarked());
    EXPECT_FALSE(tile.showsNewBadge()) << "equipped, not new";
    EXPECT_EQ(board().lastPlayed(), "equip");

    // Scrolled back to the top, the view comes back to it the next time it is shown.
    cards().cardsScrollBar->SetVerticalNormalizedPosition(1);
    world.Step(2);
    ASSERT_FALSE(TileInView(tile));
    cards().ShowInCollection(last, false);
    world.Step(2);
    EXPECT_TRUE(TileInView(tile));
}

TEST_F(ArmoryFeedbackTest, AnUnownedCardsPanelSaysHowToGetItInsteadOfShowingDimButtons) {
    Tap("CARDSTab");
    const auto& rare = cards().GetCard(13);  // Pineapple Grenade, not owned on a fresh store
    ASSERT_TRUE(rare->IsLocked());
    CardPanel& panel = *CardPanel::GetInstance();
    Tap(cards().spawnedCards[0]->gameObject(), 3);  // the first tile opens its panel by a tap
    ASSERT_TRUE(panel.IsActive());
    EXPECT_TRUE(panel.notOwnedHint->activeInHierarchy());
    EXPECT_FALSE(panel.enhanceButton->gameObject().activeSelf());
    EXPECT_FALSE(panel.equipButton->gameObject().activeSelf());
    EXPECT_NE(panel.notOwnedText->text().find("Open card packs to get it"), std::string::npos);
    EXPECT_EQ(panel.notOwnedText->text().find("cards come more often"), std::string::npos) << "a common card";

    panel.ShowPanel(rare, cards());
    EXPECT_NE(panel.notOwnedText->text().find("Rare cards come more often as the pack level rises"), std::string::npos);

    rare->Load(Tavik::Cards::Card::SaveUnit{13, 1, 0});
    panel.UpdateUI();
    EXPECT_FALSE(panel.notOwnedHint->activeSelf());
    EXPECT_TRUE(panel.enhanceButton->gameObject().activeSelf());
    EXPECT_TRUE(panel.equipButton->gameObject().activeSelf());
    EXPECT_TRUE(panel.equipButton->interactable());
}

TEST_F(ArmoryFeedbackTest, TheArmoryIsNotSilentItsMusicLoopsAndTabsTick) {
    engine::AudioSource* music = board().musicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    // A silent run never synthesises; a device has the track made on the audio worker as it
    // starts, as here (at most 10 s of real time on a loaded machine).
    engine::AudioClip::SetBackgroundSynthesis(true);
    music->clip()->Prepare();
    for (int i = 0; i < 10000 && music->clip()->readySamples().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::AudioClip::SetBackgroundSynthesis(false);
    ASSERT_FALSE(music->clip()->readySamples().empty());
    // What a device would be given now: the mixer's output over a tenth of a second.
    std::vector<float> out(2 * 4800);
    engine::Audio::Mixer().Mix(out.data(), 4800, 48000);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);

    const int played = board().playedCount();
    Tap("CARDSTab");
    EXPECT_EQ(board().lastPlayed(), "tab");
    EXPECT_EQ(PlayedSince(played), 1);
}

// Which effects a stretch of play made, by name, in order.
struct HeardLog {
    std::vector<std::string> names;
    SoundBoard& board;
    int listener;
    explicit HeardLog(SoundBoard& b)
        : board(b), listener(b.onPlayed.AddListener([this](std::string_view name) { names.emplace_back(name); })) {}
    ~HeardLog() { board.onPlayed.RemoveListener(listener); }
    bool Heard(const char* name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
};

// Where `target` comes in the canvas's drawing order: a parent before its children, earlier
// siblings under later ones (the order the canvas pass paints in); -1 when it is not under `root`.
int DrawPosition(const engine::Transform& root, const engine::Transform& target) {
    int position = 0;
    std::vector<const engine::Transform*> pending{&root};
    while (!pending.empty()) {
        const engine::Transform* t = pending.back();
        pending.pop_back();
        if (t == &target) return position;
        ++position;
        for (int i = t->childCount() - 1; i >= 0; --i) pending.push_back(t->GetChild(i));
    }
    return -1;
}

// Diamonds broken out of the dummy fly to their counter for a second or two, and a player may
// open a card or buy a pack meanwhile: the panel that opens covers the flights like the rest of
// the screen (they went on over it before), and the diamonds still land and count.
TEST_F(ArmoryFeedbackTest, DiamondsInFlightStayUnderAPanelOpenedMeanwhileAndStillLand) {
    Tap("CARDSTab");
    struct Case {
        const char* panel;  // the modal's root, whose dimming scrim covers the screen
        std::function<void()> open;
    };
    const Case cases[] = {
        {"CardPanel", [&] { Tap(cards().spawnedCards[0]->gameObject(), 0); }},
        {"BoughtCardPanel",
         [&] {
             Give(CurrencyTypes::Diamond, cards().buyPrice1);
             Tap("Pack1", 0);
         }},
    };
    auto& dummy = *Find("TrainingDummy").GetComponent<Tavik::Cards::EnemyBehaviour>();
    const engine::Transform& canvas = Find("Canvas").transform();
    const engine::Transform& icons = Find("FlyingIcons").transform();
    for (const Case& c : cases) {
        const std::int64_t before = ledger().GetAmount(CurrencyTypes::Diamond);
        while (dummy.hp > 10.5f) dummy.TakeDamage(10);
        dummy.TakeDamage(10);
        world.StepSeconds(0.9f);  // the pickups tumble before they turn into flying icons
        c.open();
        const engine::Transform& scrim = *Find(c.panel).transform().Find("Scrim");
        ASSERT_TRUE(scrim.gameObject().activeInHierarchy()) << c.panel;
        int framesInFlight = 0;
        for (int frame = 0; frame < 120; ++frame) {
            world.Step();
            for (int i = 0; i < icons.childCount(); ++i) {
                const engine::Transform& icon = *icons.GetChild(i);
                if (!icon.gameObject().activeInHierarchy()) continue;
                ++framesInFlight;
                EXPECT_LT(DrawPosition(canvas, icon), DrawPosition(canvas, scrim))
                    << c.panel << ", frame " << frame << ": a diamond drawn over the panel";
            }
        }
        EXPECT_GT(framesInFlight, 0) << c.panel << ": no flight was seen under the panel";
        // A pack's price was given just before its purchase, so each case nets the dummy's diamonds.
        EXPECT_EQ(ledger().GetAmount(CurrencyTypes::Diamond) - before, Tavik::Cards::EnemyBehaviour::kDiamondsPerDeath)
            << c.panel;
        if (CardPanel::GetInstance()->IsActive()) CardPanel::GetInstance()->Close();
        world.Step(30);
    }
}

TEST_F(ArmoryFeedbackTest, CoinsAndDiamondsChimeAsTheyLandAndThePacksLevelUpIsHeard) {
    HeardLog heard(board());
    Tap("AddCoins", 0);
    world.Step(240);  // the flights land over a second or two
    EXPECT_EQ(ledger().GetAmount(CurrencyTypes::Coins), 1000);
    EXPECT_TRUE(heard.Heard("coin"));

    // Breaking the dummy: its diamonds burst out, fly and chime on the counter.
    auto& dummy = *Find("TrainingDummy").GetComponent<Tavik::Cards::EnemyBehaviour>();
    while (dummy.hp > 10.5f) dummy.TakeDamage(10);
    dummy.TakeDamage(10);
    world.Step(240);
    EXPECT_EQ(ledger().GetAmount(CurrencyTypes::Diamond), Tavik::Cards::EnemyBehaviour::kDiamondsPerDeath);
    EXPECT_TRUE(heard.Heard("pickup"));
    EXPECT_TRUE(heard.Heard("diamond"));

    // One card short of the next pack level: the purchase that reaches it is announced.
    Tap("CARDSTab");
    cards().boughtCardCounter = cards().GetNeededCardCount() - 1;
    Give(CurrencyTypes::Diamond, cards().buyPrice1);
    heard.names.clear();
    Tap("Pack1", 0);
    world.Step(30);
    EXPECT_TRUE(heard.Heard("purchase"));
    EXPECT_TRUE(heard.Heard("cardReveal"));
    Tap(cards().revealStage->gameObject(), 3);
    Tap(*cards().boughtCardButton, 0);
    world.Step(30);
    EXPECT_EQ(cards().boughtCardLevel, 1);
    EXPECT_TRUE(heard.Heard("levelUp"));
}

TEST_F(ArmoryFeedbackTest, TheSpeakerStepsTheVolumeDownSavesItAndShowsIt) {
    GameObject& button = Find("Volume");
    engine::Image& icon = *button.transform().Find("Speaker")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(icon.sprite().name, "sound_on");
    const struct {
        float volume;
        const char* sprite;
    } steps[] = {{0.5f, "sound_half"}, {0.0f, "sound_off"}, {1.0f, "sound_on"}, {0.5f, "sound_half"}};
    for (const auto& step : steps) {
        Tap(button);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), step.volume);
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(MasterVolume::kPrefsKey, -1), step.volume);
        EXPECT_EQ(icon.sprite().name, step.sprite);
    }
}

// ---- the one saved master volume ------------------------------------------------------------

// One master volume for the whole game: the Armory applies the saved one to the listener when
// it opens; a level scene puts the listener back to full, since its audio manager scales each
// sound by the same saved volume (the level menu's slider saves it too).
TEST(MasterVolume, TheArmoryAppliesTheSavedVolumeAndALevelSceneLeavesItToItsAudioManager) {
    engine::TestWorld world;
    MasterVolume::Set(0.5f);
    EXPECT_FLOAT_EQ(game::SaveLoadManager::GetSoundVolume(), 0.5f);  // the level menu's value
    engine::Audio::Reset();                                          // a new run: the listener starts at full volume
    ASSERT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    game::RegisterScenes();
    ASSERT_TRUE(world.LoadScene(0));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Audio::Mixer().masterVolume(), 0.5f);
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    engine::SceneManager::UnregisterAll();
}

TEST(MasterVolume, NoSavedVolumeIsFullAndAnAbsurdOneIsReadSafelyWithAWarning) {
    engine::TestWorld world;
    EXPECT_FLOAT_EQ(MasterVolume::Saved(), 1.0f);
    const struct {
        float saved;
        float read;
        const char* warning;
    } cases[] = {
        {0.25f, 0.25f, nullptr},
        {7.0f, 1.0f, "outside 0..1"},
        {-2.0f, 0.0f, "outside 0..1"},
        {std::nanf(""), 1.0f, "not a number"},
    };
    for (const auto& c : cases) {
        engine::Prefs::SetFloat(MasterVolume::kPrefsKey, c.saved);
        if (c.warning) world.ExpectLog(engine::LogLevel::Warning, c.warning);
        MasterVolume::ApplySaved();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.read) << c.saved;
    }
}

}  // namespace
