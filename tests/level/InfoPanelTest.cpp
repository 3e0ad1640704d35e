/*
 * Tests the info panel on a small hand-built scene instead of the full level. The fixture wires
 * the component to a hidden panel and four texts, and the cases call ShowPanel and read back the
 * panel's active flag, the texts and the log. The last case checks how the static lookup behaves
 * with an inactive object and after its world is gone.
 */
#include <gtest/gtest.h>

#include "level/InfoPanel.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace {

// The raw pointers refer to objects in the world's scene, so they are good for as long as `world`
// lives.
struct InfoScene {
    engine::TestWorld world;
    game::InfoPanel* info;
    engine::Text* texts[4];
    InfoScene() {
        engine::Scene& scene = world.scene();
        engine::GameObject& host = scene.CreateGameObject("Info");
        info = &host.AddComponent<game::InfoPanel>();
        engine::GameObject& panel = scene.CreateGameObject("Panel", &host.transform());
        // The loop variable is a reference to the pointer, so the assignment fills the array
        // itself.
        for (auto*& t : texts) t = &scene.CreateGameObject("T", &panel.transform()).AddComponent<engine::Text>();
        // Two entries, so 0 and 1 are the valid indices.
        info->infos = {{"Welcome", "Hello."}, {"Level up", "Rarer cards."}};
        info->panel = &panel;
        info->labelText = texts[0];
        info->descriptionText = texts[1];
        info->levelFromText = texts[2];
        info->levelToText = texts[3];
        // Starts hidden, so a case that finds the panel active knows ShowPanel did it.
        panel.SetActive(false);
    }
};

}  // namespace

TEST(InfoPanel, ShowsTheChosenInfoWithBothLevelsAndHidesAgain) {
    InfoScene s;
    // Index 1 selects the second entry; 3 and 4 become "Level 3" and "Level 4".
    s.info->ShowPanel(1, 3, 4);
    EXPECT_TRUE(s.info->panel->activeSelf());
    EXPECT_EQ(s.texts[0]->text(), "Level up");
    EXPECT_EQ(s.texts[1]->text(), "Rarer cards.");
    EXPECT_EQ(s.texts[2]->text(), "Level 3");
    EXPECT_EQ(s.texts[3]->text(), "Level 4");
    s.info->OnTutorialStarted();
    EXPECT_FALSE(s.info->panel->activeSelf());
}

TEST(InfoPanel, AnIndexWithoutAnInfoIsLoggedAndShowsNothing) {
    InfoScene s;
    s.world.ExpectLog(engine::LogLevel::Warning, "no info -1");
    s.world.ExpectLog(engine::LogLevel::Warning, "no info 2");
    // The nearest indices on either side of the valid range 0 to 1.
    for (int bad : {-1, 2}) {
        s.info->ShowPanel(bad, 1, 2);
        EXPECT_FALSE(s.info->panel->activeSelf());
        EXPECT_TRUE(s.world.log().Contains("no info " + std::to_string(bad), engine::LogLevel::Warning));
    }
    // A refused index also leaves the label unwritten.
    EXPECT_EQ(s.texts[0]->text(), "");
}

TEST(InfoPanel, IsFoundWhileInactiveAndForgottenWithItsScene) {
    {
        InfoScene s;
        s.info->gameObject().SetActive(false);
        // The lookup must work before the component has started, since an inactive one does not
        // start.
        EXPECT_EQ(game::InfoPanel::GetInstance(), s.info);
        s.world.Step();
        EXPECT_TRUE(s.info->started == false);  // inactive: never started
    }
    // Created after the first world is destroyed; an instance pointer kept from that world would
    // show up here as non-null.
    engine::TestWorld empty;
    EXPECT_EQ(game::InfoPanel::GetInstance(), nullptr);
}
