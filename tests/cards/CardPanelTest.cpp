/*
 * Drives the card detail panel through a cards scene and checks what a player would see: stat
 * rows, rarity backgrounds, copy counts, button states and closing. PanelScene starts the scene
 * and opens cards; a test then changes a card or the handler and reads texts and active flags
 * back. The row format test needs just a bare world, and the zero-need test steps its scene
 * itself, because the table has to change before the handler starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/CardsTestScene.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

using Tavik::Cards::Card;
using Tavik::Cards::CardBehaviour;
using Tavik::Cards::CardPanel;
using Tavik::Cards::CardPtr;
using Tavik::Cards::CardRarity;
using Tavik::Cards::CardsHandler;
using Tavik::Cards::CardStatType;

namespace {

// The step in the constructor starts the handler, so its tiles exist before a test asks for one.
struct PanelScene : CardsTestScene {
    PanelScene() { world.Step(); }
    // Card ids double as indices into spawnedCards, with no range check here.
    CardBehaviour& Tile(int id) { return *handler->spawnedCards[static_cast<std::size_t>(id)]; }
    void Open(int id) {
        panel().ShowPanel(handler->GetCard(id), *handler);
        world.Step();
    }
    // Shown rows, "LABEL=value", in row order.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        // Hidden rows are left out, so comparing the whole list also proves that no extra stat is
        // shown.
        for (const auto& row : panel().stats)
            if (row.rowObject->activeSelf()) out.push_back(row.rowObject->name() + "=" + row.valueText->text());
        return out;
    }
};

}  // namespace

TEST(CardPanel, ShowsExactlyTheCardsStatsWithTheirFormats) {
    PanelScene s;
    const struct {
        int id;
        std::vector<std::string> rows;
    } cases[] = {
        {0, {"DAMAGE=10", "COOLDOWN (s)=0.8"}},                           // Rusty Pistol
        {3, {"EFFECT=8.0", "DURATION (s)=4.0"}},                          // Field Bandage
        {19, {"DEFENCE=60.0", "DURATION (s)=5.0", "COOLDOWN (s)=15.0"}},  // Aegis Shield
    };
    for (const auto& c : cases) {
        s.Open(c.id);
        EXPECT_EQ(s.Rows(), c.rows) << s.handler->GetCard(c.id)->Name();
        EXPECT_EQ(s.panel().nameText->text(), s.handler->GetCard(c.id)->Name());
        EXPECT_EQ(s.panel().descriptionText->text(), s.handler->GetCard(c.id)->Description());
        const int rarity = Tavik::Cards::ToIndex(s.handler->GetCard(c.id)->Rarity());
        // There is one background per rarity, and just the one at the card's own index may be
        // active.
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(s.panel().iconBGs[static_cast<std::size_t>(r)]->activeSelf(), r == rarity);
    }
}

TEST(CardPanel, StatRowFormatsOneDecimalOrUnitsAndLeavesCountEmpty) {
    engine::TestWorld world;
    auto& text = world.scene().CreateGameObject("V").AddComponent<engine::Text>();
    auto& row = world.scene().CreateGameObject("Row");
    const Card card("Big", "", CardRarity::Epic, CardStatType::damage | CardStatType::count, {1500}, {}, {}, 0, 0, {});
    const struct {
        CardStatType type;
        bool units;
        const char* shown;
    } cases[] = {
        {CardStatType::damage, false, "1500.0"},
        {CardStatType::damage, true, "1.5K"},
        {CardStatType::count, false, ""},
    };
    for (const auto& c : cases) {
        CardPanel::Stat stat{c.type, &text, &row, c.units};
        // Old text and a hidden row come first, so the checks prove that Set shows the row again
        // and overwrites the text, even with nothing for count.
        text.SetText("stale");
        stat.Hide();
        stat.Set(card);
        EXPECT_TRUE(row.activeSelf());
        EXPECT_EQ(text.text(), c.shown);
    }
    // Unit text below 1000 keeps the value's decimal: the pistol's 11.5 must not read "12".
    const Card pistol("Pistol", "", CardRarity::Common, CardStatType::damage, {11.5f}, {}, {}, 0, 0, {});
    CardPanel::Stat small{CardStatType::damage, &text, &row, true};
    small.Set(pistol);
    EXPECT_EQ(text.text(), "11.5");
    CardPanel::Stat defence{CardStatType::defence, &text, &row, false};
    // The card has damage and count but no defence, so Set must leave this row hidden.
    defence.Hide();
    defence.Set(card);
    EXPECT_FALSE(row.activeSelf());
}

TEST(CardPanel, ALockedCardCannotBeEquippedAndShowsNoCopies) {
    PanelScene s;
    EXPECT_TRUE(s.Tile(4).lockCover->activeSelf());
    EXPECT_FALSE(s.Tile(4).upgradeHodler->activeSelf());
    // A locked card may still be looked at: the panel opens, but neither button can be pressed.
    s.Open(4);
    EXPECT_TRUE(s.panel().frame->activeSelf());
    EXPECT_FALSE(s.panel().equipButton->interactable());
    EXPECT_FALSE(s.panel().enhanceButton->interactable());
    EXPECT_FALSE(s.panel().upgradeHolder->activeSelf());
}

TEST(CardPanel, CopiesTowardTheNextLevelAndEnhance) {
    PanelScene s;
    CardPtr card = s.handler->GetCard(2);
    card->Load(Card::SaveUnit{2, 3, 1});  // level 1 needs 4
    s.handler->OnCardChanged.Invoke();
    CardBehaviour& tile = s.Tile(2);
    EXPECT_EQ(tile.upgradeText->text(), "3/4");
    EXPECT_FLOAT_EQ(tile.upgradeSlider->value(), 0.75f);
    EXPECT_FALSE(tile.readyToUpgrade->activeSelf());
    // Levels are stored from 0 and shown from 1, so the stored level 1 reads "2".
    EXPECT_EQ(tile.levelText->text(), "2");
    s.Open(2);
    EXPECT_FALSE(s.panel().enhanceButton->interactable());
    EXPECT_TRUE(s.panel().equipButton->interactable());
    EXPECT_EQ(s.panel().upgradeCardCountText->text(), "3/4");

    // The fourth copy meets the need of 4. Enhance then spends all four, which leaves 0 copies at
    // stored level 2, shown as "3".
    tile.AddCard(1);
    s.panel().UpdateUI();
    EXPECT_TRUE(tile.readyToUpgrade->activeSelf());
    EXPECT_TRUE(s.panel().enhanceButton->interactable());
    EXPECT_TRUE(s.panel().upgradeFullHolder->activeSelf());

    s.panel().enhanceButton->Click();
    EXPECT_EQ(card->Level(), 2);
    EXPECT_EQ(card->CardCount(), 0);
    EXPECT_EQ(s.panel().levelText->text(), "3");
    EXPECT_EQ(tile.levelText->text(), "3");
    EXPECT_TRUE(s.panel().IsActive());  // Enhance keeps the panel open
    // The scene is made anew, so the level found afterwards must have come from the store.
    s.Rebuild();
    EXPECT_EQ(s.handler->GetCard(2)->Level(), 2);
}

TEST(CardPanel, ANeedOfZeroShowsNoCopiesBar) {
    CardsTestScene s;
    // Replaced before the first Step, which starts the handler. With 3 copies against a need of 0
    // the views must stay empty instead of showing "3/0" or dividing by zero.
    s.handler->neededCardCountsPerRarity = {Tavik::Helpers::SerializedArray<int>(1)};
    s.world.Step();
    s.handler->GetCard(0)->AddCard(3);
    s.handler->OnCardChanged.Invoke();
    EXPECT_FALSE(s.handler->spawnedCards[0]->upgradeHodler->activeSelf());
    EXPECT_EQ(s.handler->spawnedCards[0]->upgradeText->text(), "");
    s.panel().ShowPanel(s.handler->GetCard(0), *s.handler);
    EXPECT_EQ(s.panel().upgradeCardCountText->text(), "");
    EXPECT_FALSE(s.panel().upgradeFullHolder->activeSelf());
    EXPECT_FALSE(s.panel().upgradeNormalHolder->activeSelf());
}

TEST(CardPanel, DoesNotOpenDuringAnEquipChoiceAndClosesOnRealTime) {
    PanelScene s;
    s.handler->GetCard(1)->AddCard(1);
    s.handler->EquipItem(s.handler->GetCard(1));
    s.Tile(0).OnClicked();
    EXPECT_FALSE(s.panel().IsActive());
    EXPECT_FALSE(s.panel().frame->activeSelf());
    s.handler->InterruptEquipping();
    // Gives the ended choice two frames to settle before the next tile is clicked.
    s.world.Step(2);

    engine::Time::SetTimeScale(0);  // a paused game still closes its panel
    s.Tile(1).OnClicked();
    EXPECT_TRUE(s.panel().frame->activeSelf());
    s.panel().Close();
    EXPECT_FALSE(s.panel().IsActive());
    // IsActive drops at once, while the frame gets time to close. At time scale 0 scaled time
    // stands still, so only a close that runs on real time hides it within 0.2 s.
    s.world.StepSeconds(0.2f);
    EXPECT_FALSE(s.panel().frame->activeSelf());
    // The time scale is static and not part of this scene, so the normal speed is put back.
    engine::Time::SetTimeScale(1);
}

TEST(CardPanel, EscapeClosesAnOpenPanelLikeItsCloseButton) {
    PanelScene s;
    s.Tile(1).OnClicked();
    ASSERT_TRUE(s.panel().IsActive());
    s.world.input().PressKey(engine::KeyCode::Escape);
    // The key press takes effect in the next frame, hence the Step before the check.
    s.world.Step();
    EXPECT_FALSE(s.panel().IsActive());
    s.world.StepSeconds(0.3f);
    EXPECT_FALSE(s.panel().frame->activeSelf());
}
