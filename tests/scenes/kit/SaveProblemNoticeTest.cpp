/*
 * Checks that the save warning follows the state of the preferences store while the game runs. A
 * fake store is installed as the global backend, its problem text is set and then cleared, and
 * after each change the world runs for a while before the banner is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/SaveProblemNotice.h"

namespace {

// A store whose saving can be made to fail, as a full disk or a read-only directory would.
class FailingPrefs final : public engine::IPrefsBackend {
public:
    // Empty means that saving works; other text is the reason that the notice must show word for
    // word.
    std::string problem;
    // Reads and writes still work while a problem is reported, because they all go to this
    // in-memory store.
    engine::MemoryPrefs values;

    std::int32_t GetInt(std::string_view k, std::int32_t d) const override { return values.GetInt(k, d); }
    void SetInt(std::string_view k, std::int32_t v) override { values.SetInt(k, v); }
    float GetFloat(std::string_view k, float d) const override { return values.GetFloat(k, d); }
    void SetFloat(std::string_view k, float v) override { values.SetFloat(k, v); }
    std::string GetString(std::string_view k, std::string_view d) const override { return values.GetString(k, d); }
    void SetString(std::string_view k, std::string_view v) override { values.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return values.HasKey(k); }
    void DeleteKey(std::string_view k) override { values.DeleteKey(k); }
    void DeleteAll() override { values.DeleteAll(); }
    void EndFrame() override {}
    void Flush() override {}
    std::string SaveProblem() const override { return problem; }
};

}  // namespace

TEST(SaveProblemNotice, ShowsWhileSavingFailsWithTheReasonAndHidesWhenItWorksAgain) {
    engine::TestWorld world;
    FailingPrefs prefs;
    // The backend is global and prefs is a local object, so the previous one is kept and put back
    // before prefs is destroyed. The checks use EXPECT and not ASSERT, so a failed one does not
    // skip that last line.
    engine::IPrefsBackend* previous = engine::Prefs::SetBackend(&prefs);
    engine::GameObject& canvas = world.scene().CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& notice = game::scenes::SaveProblemNotice::Build(canvas.transform(), 0);
    world.Step();
    EXPECT_FALSE(notice.banner->activeSelf());

    prefs.problem = "Progress cannot be saved this session: attempt to write a readonly database.";
    // The notice may react late, but within 0.6 s of game time.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(notice.banner->activeSelf());
    EXPECT_EQ(notice.message->text(), prefs.problem);

    prefs.problem.clear();
    world.StepSeconds(0.6f);
    EXPECT_FALSE(notice.banner->activeSelf());
    engine::Prefs::SetBackend(previous);
}
