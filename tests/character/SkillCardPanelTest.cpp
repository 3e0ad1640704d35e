/*
 * Checks the level-up panel from drawing cards to applying the chosen one. The tests write skill
 * levels into the level driver, open the panel, read the card views under the card parent and tap
 * them through ClickEvent. A tap changes the view at once, but the driver's level, the saved level
 * and the closing of the panel follow half a second later, so the tests step the world before
 * checking those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "level/LevelTestScene.h"
#include "level/SaveLoadManager.h"
#include "platform/core/Time.h"

using game::SkillCardController;
using game::SkillCardPanel;

namespace {

constexpr int kSlots = 10;

// The game's level-up panel (its ten cards and its card view) in the level scene, over the game's
// own level driver. Each case sets the driver's skill levels and draws as a level-up does.
struct CardPanelFixture : ::testing::Test {
    // Members are initialised in the order they are declared, and each one below is reached
    // through an earlier one, so the level scene has to stay first.
    leveltest::LevelTestScene level;
    engine::TestWorld& world = level.world;
    game::InGameUI* ui = &level.ui();
    SkillCardPanel* panel = ui->skillPanel->GetComponent<SkillCardPanel>();
    engine::GameObject* parent = panel->cardParent.get();

    // The panel opens and draws its cards.
    void Draw() {
        ui->skillPanel->SetActive(true);
        panel->SpawnCards();
    }

    // Children already marked destroyed are left out, so cards on their way out aren't counted.
    // The pointers are good only until the panel closes or the cards are cleared.
    std::vector<SkillCardController*> Views() const {
        std::vector<SkillCardController*> out;
        for (engine::Transform* child : parent->transform().children())
            if (!child->gameObject().isDestroyed())
                out.push_back(child->gameObject().GetComponent<SkillCardController>());
        return out;
    }

    // A star counts as lit when its first child is active; the star object itself says nothing
    // about the level.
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
    // For slots 0 and 1 the count is 10 minus the level, so level 3 reads 7 and level 4 reads 6.
    // Other slots return the given explanation unchanged, whatever the level.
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
    // Three of four eligible slots are drawn, so with even odds a slot misses one draw in four;
    // over 40 draws, missing one throughout is practically impossible.
    for (int draw = 0; draw < 40; ++draw) {
        ui->characterSkillLevels = {5, 3, 5, 0, 5, 4, 5, 5, 1, 5};  // slots 1, 3, 5, 8 below 5
        Draw();
        std::vector<SkillCardController*> views = Views();
        ASSERT_EQ(views.size(), 3u);
        std::set<int> indices;
        for (SkillCardController* view : views) {
            indices.insert(view->cardIndex);
            EXPECT_LT(ui->characterSkillLevels[view->cardIndex], 5);
            EXPECT_TRUE(panel->skill_Cards[view->cardIndex].spawned);
            EXPECT_EQ(view->currentLevel, ui->characterSkillLevels[view->cardIndex]);
            EXPECT_EQ(view->level->text(), "Level " + std::to_string(view->currentLevel));
            EXPECT_EQ(view->title->text(), panel->skill_Cards[view->cardIndex].title);
            EXPECT_EQ(LitStars(*view), view->currentLevel);
            for (int i = 0; i < kSlots; ++i)
                EXPECT_EQ(view->Icons->transform().GetChild(i)->gameObject().activeSelf(), i == view->cardIndex);
        }
        EXPECT_EQ(indices.size(), 3u);
        offered.insert(indices.begin(), indices.end());
        // No card is taken here, so the cards are cleared by hand, and the step completes the
        // removal before the next draw.
        for (engine::Transform* child : parent->transform().children()) engine::Destroy(&child->gameObject());
        world.Step(1);
    }
    EXPECT_EQ(offered, (std::set<int>{1, 3, 5, 8}));  // every eligible slot comes up
}

TEST_F(CardPanelFixture, WithExactlyThreeSlotsBelowFiveThoseThreeAreOffered) {
    ui->characterSkillLevels = {5, 5, 2, 5, 5, 5, 0, 5, 5, 4};
    Draw();
    std::set<int> indices;
    for (SkillCardController* view : Views()) indices.insert(view->cardIndex);
    EXPECT_EQ(indices, (std::set<int>{2, 6, 9}));
}

TEST_F(CardPanelFixture, WithFewerThanThreeEligibleOffersWhatThereIsInsteadOfHanging) {
    ui->characterSkillLevels = {5, 5, 5, 5, 5, 5, 5, 5, 1, 5};
    // The expected warning is registered before the draw that raises it. Only slot 8 is below 5,
    // hence the 1 in the text.
    world.ExpectLog(engine::LogLevel::Warning, "Only 1 skill cards can be offered.");
    Draw();
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->cardIndex, 8);
    EXPECT_TRUE(world.log().Contains("Only 1 skill cards can be offered."));
}

TEST_F(CardPanelFixture, ATakenCardAppliesOneSkillAfterHalfARealSecondAndClosesThePanel) {
    // Exactly slots 2, 6 and 9 are below 5, so all three are sure to be drawn. The lookup below
    // dereferences its result unchecked and needs that.
    ui->characterSkillLevels = {5, 5, 2, 5, 5, 5, 4, 5, 5, 3};
    // The saved level starts equal to the driver's 4, so the 5 read back later shows that the tap
    // was saved too.
    game::SaveLoadManager::SetSkillLevel(6, 4);
    Draw();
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
    // Calling ClickEvent directly bypasses the disabled buttons, so the handler itself has to
    // ignore a second card and a repeated tap.
    other->ClickEvent();
    speed->ClickEvent();

    // The waits fall on either side of the half second, at 0.4 s and 0.6 s, and must elapse
    // although the time scale is 0.
    world.StepSeconds(0.4f);
    EXPECT_EQ(ui->characterSkillLevels[game::SkillSlot::kSpeed], 4);
    world.StepSeconds(0.2f);
    EXPECT_EQ(ui->characterSkillLevels[game::SkillSlot::kSpeed], 5);
    EXPECT_EQ(ui->characterSkillLevels[2], 2);
    EXPECT_EQ(game::SaveLoadManager::GetSkillLevel(6), 5);
    EXPECT_TRUE(panel->skill_Cards[6].selected);
    EXPECT_FALSE(panel->skill_Cards[2].selected);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // handed back to the level driver
    EXPECT_FALSE(ui->skillPanel->activeSelf());
    world.Step(1);
    EXPECT_TRUE(Views().empty());
    world.StepSeconds(1);
    EXPECT_EQ(ui->characterSkillLevels[2], 2);  // the second tap never applied
}

TEST_F(CardPanelFixture, ANewDrawTakesTapsAgain) {
    // Slots 0 to 2 are the only eligible ones, and the one raised to 1 stays below 5, so the
    // second draw again yields three cards.
    ui->characterSkillLevels = {0, 0, 0, 5, 5, 5, 5, 5, 5, 5};
    Draw();
    Views()[0]->ClickEvent();
    world.StepSeconds(0.6f);
    world.Step(1);
    ASSERT_TRUE(Views().empty());
    Draw();
    std::vector<SkillCardController*> views = Views();
    ASSERT_EQ(views.size(), 3u);
    for (SkillCardController* view : views) EXPECT_TRUE(view->controllerButton->interactable());
    const int slot = views[1]->cardIndex;  // the view is gone once the panel closes
    const int before = ui->characterSkillLevels[slot];
    views[1]->ClickEvent();
    world.StepSeconds(0.6f);
    EXPECT_EQ(ui->characterSkillLevels[slot], before + 1);
}
