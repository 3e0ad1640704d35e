#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using game::SkillCardController;
using game::SkillCardPanel;

namespace {

constexpr int kSlots = 10;

// A card view as the scene authors it: title, description and level texts, ten icons, five
// stars (each with a lit child) and its button.
engine::Prefab CardView() {
    return engine::Prefab("Card", [](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        auto& view = root.AddComponent<SkillCardController>();
        auto text = [&](const char* name) {
            return &scene.CreateGameObject(name, &root.transform()).AddComponent<engine::Text>();
        };
        view.title = text("Title");
        view.explanation = text("Explanation");
        view.level = text("Level");
        engine::GameObject& icons = scene.CreateGameObject("Icons", &root.transform());
        for (int i = 0; i < kSlots; ++i) scene.CreateGameObject("Icon" + std::to_string(i), &icons.transform());
        view.Icons = &icons;
        engine::GameObject& stars = scene.CreateGameObject("Stars", &root.transform());
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& star = scene.CreateGameObject("Star", &stars.transform());
            scene.CreateGameObject("Lit", &star.transform());
        }
        view.StarP = &stars;
        view.controllerButton = &root.AddComponent<engine::Button>();
    });
}

// The panel with ten cards (5 world card, 6..9 passive) and a level driver that is never
// started (only its skill levels and its card operations are used).
struct CardPanelFixture : ::testing::Test {
    engine::TestWorld world;
    SkillCardPanel* panel = nullptr;
    game::InGameUI* ui = nullptr;
    engine::GameObject* parent = nullptr;

    CardPanelFixture() {
        engine::Scene& scene = world.scene();
        engine::GameObject& driver = scene.CreateGameObject("Driver");
        driver.SetActive(false);
        ui = &driver.AddComponent<game::InGameUI>();

        engine::GameObject& panelObject = scene.CreateGameObject("SkillPanel");
        panel = &panelObject.AddComponent<SkillCardPanel>();
        parent = &scene.CreateGameObject("Cards", &panelObject.transform());
        panel->cardParent = parent;
        panel->cardTemplate = CardView();
        for (int i = 0; i < kSlots; ++i) {
            SkillCardPanel::Card card;
            card.title = "Skill " + std::to_string(i);
            card.explanation = "Explains " + std::to_string(i);
            card.fromWorld = i == 5;
            card.passive = i >= 6;
            card.specialID = i == 5 ? 0 : i;
            panel->skill_Cards.push_back(card);
        }
        panel->gameUI = ui;
        panel->cardSpawner = panel;
        panel->getComponents = true;
        world.Step(1);
    }

    std::vector<SkillCardController*> Views() const {
        std::vector<SkillCardController*> out;
        for (engine::Transform* child : parent->transform().children())
            if (!child->gameObject().isDestroyed())
                out.push_back(child->gameObject().GetComponent<SkillCardController>());
        return out;
    }

    static int LitStars(const SkillCardController& view) {
        int lit = 0;
        for (engine::Transform* star : view.StarP->transform().children())
            if (star->GetChild(0)->gameObject().activeSelf()) ++lit;
        return lit;
    }
};

}  // namespace

TEST(SkillCardText, CountedSkillCardsShowTheirIntervalOthersTheirExplanation) {
    struct Case {
        int index;
        int level;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "Shoots double bullet once every 10 shot"},
        {0, 3, "Shoots double bullet once every 7 shot"},
        {1, 0, "Shoots diagoanl bullets once every 10 shot"},
        {1, 4, "Shoots diagoanl bullets once every 6 shot"},
        {2, 1, "Throws a grenade"},
        {9, 0, "Throws a grenade"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillCardController::Description(c.index, "Throws a grenade", c.level), c.text) << c.index;
}

TEST_F(CardPanelFixture, DrawsThreeDistinctCardsBelowLevelFiveWithTheirTexts) {
    std::set<int> offered;
    for (int draw = 0; draw < 40; ++draw) {
        ui->characterSkillLevels = {5, 3, 5, 0, 5, 4, 5, 5, 1, 5};  // slots 1, 3, 5, 8 below 5
        panel->SpawnCards();
        std::vector<SkillCardController*> views = Views();
        ASSERT_EQ(views.size(), 3u);
        std::set<int> indices;
        for (SkillCardController* view : views) {
            indices.insert(view->cardIndex);
            EXPECT_LT(ui->characterSkillLevels[view->cardIndex], 5);
            EXPECT_TRUE(panel->skill_Cards[view->cardIndex].spawned);
            EXPECT_EQ(view->currentLevel, ui->characterSkillLevels[view->cardIndex]);
            EXPECT_EQ(view->level->text(), "Level " + std::to_string(view->currentLevel));
            EXPECT_EQ(view->title->text(), "Skill " + std::to_string(view->cardIndex));
            EXPECT_EQ(LitStars(*view), view->currentLevel);
            for (int i = 0; i < kSlots; ++i)
                EXPECT_EQ(view->Icons->transform().GetChild(i)->gameObject().activeSelf(), i == view->cardIndex);
        }
        EXPECT_EQ(indices.size(), 3u);
        offered.insert(indices.begin(), indices.end());
        for (engine::Transform* child : parent->transform().children()) engine::Destroy(&child->gameObject());
        world.Step(1);
    }
    EXPECT_EQ(offered, (std::set<int>{1, 3, 5, 8}));  // every eligible slot comes up
}

TEST_F(CardPanelFixture, WithExactlyThreeSlotsBelowFiveThoseThreeAreOffered) {
    ui->characterSkillLevels = {5, 5, 2, 5, 5, 5, 0, 5, 5, 4};
    panel->SpawnCards();
    std::set<int> indices;
    for (SkillCardController* view : Views()) indices.insert(view->cardIndex);
    EXPECT_EQ(indices, (std::set<int>{2, 6, 9}));
}

TEST_F(CardPanelFixture, WithFewerThanThreeEligibleOffersWhatThereIsInsteadOfHanging) {
    ui->characterSkillLevels = {5, 5, 5, 5, 5, 5, 5, 5, 1, 5};
    world.ExpectLog(engine::LogLevel::Warning, "Only 1 skill cards can be offered.");
    panel->SpawnCards();
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->cardIndex, 8);
    EXPECT_TRUE(world.log().Contains("Only 1 skill cards can be offered."));
}

TEST_F(CardPanelFixture, ATakenCardAppliesOneSkillAfterHalfARealSecondAndClosesThePanel) {
    ui->characterSkillLevels = {5, 5, 2, 5, 5, 5, 4, 5, 5, 3};
    game::SaveLoadManager::SetSkillLevel(6, 4);
    panel->SpawnCards();
    std::vector<SkillCardController*> views = Views();
    ASSERT_EQ(views.size(), 3u);
    auto viewOf = [&](int slot) {
        return *std::find_if(views.begin(), views.end(),
                             [slot](SkillCardController* v) { return v->cardIndex == slot; });
    };
    SkillCardController* speed = viewOf(6);
    SkillCardController* other = viewOf(2);
    EXPECT_EQ(LitStars(*speed), 4);

    engine::Time::SetTimeScale(0);  // the panel is open while the game is frozen
    speed->ClickEvent();
    EXPECT_EQ(LitStars(*speed), 5);
    EXPECT_FALSE(speed->controllerButton->interactable());
    // One level-up gives one skill: the other cards no longer take taps.
    EXPECT_FALSE(other->controllerButton->interactable());
    EXPECT_FALSE(viewOf(9)->controllerButton->interactable());
    other->ClickEvent();
    speed->ClickEvent();

    world.StepSeconds(0.4f);
    EXPECT_EQ(ui->characterSkillLevels[game::SkillSlot::kSpeed], 4);
    world.StepSeconds(0.2f);
    EXPECT_EQ(ui->characterSkillLevels[game::SkillSlot::kSpeed], 5);
    EXPECT_EQ(ui->characterSkillLevels[2], 2);
    EXPECT_EQ(game::SaveLoadManager::GetSkillLevel(6), 5);
    EXPECT_TRUE(panel->skill_Cards[6].selected);
    EXPECT_FALSE(panel->skill_Cards[2].selected);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // handed back to the level driver
    world.Step(1);
    EXPECT_TRUE(Views().empty());
    world.StepSeconds(1);
    EXPECT_EQ(ui->characterSkillLevels[2], 2);  // the second tap never applied
}

TEST_F(CardPanelFixture, ANewDrawTakesTapsAgain) {
    ui->characterSkillLevels = {0, 0, 0, 5, 5, 5, 5, 5, 5, 5};
    panel->SpawnCards();
    Views()[0]->ClickEvent();
    world.StepSeconds(0.6f);
    world.Step(1);
    ASSERT_TRUE(Views().empty());
    panel->SpawnCards();
    std::vector<SkillCardController*> views = Views();
    ASSERT_EQ(views.size(), 3u);
    for (SkillCardController* view : views) EXPECT_TRUE(view->controllerButton->interactable());
    const int slot = views[1]->cardIndex;  // the view is gone once the panel closes
    const int before = ui->characterSkillLevels[slot];
    views[1]->ClickEvent();
    world.StepSeconds(0.6f);
    EXPECT_EQ(ui->characterSkillLevels[slot], before + 1);
}
