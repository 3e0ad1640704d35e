// Shaftfire: command line, modes and the frame loop.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/Analytics.h"
#include "scenes/SceneRegistry.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

std::uint32_t SeedFrom(const engine::CommandLine& cl) {
    if (cl.seed) return *cl.seed;
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool OpenFirstScene(engine::Application& app, const engine::CommandLine& cl) {
    const int index = cl.scene.value_or(game::DefaultSceneIndex());
    if (engine::SceneManager::HasScene(index)) return app.LoadSceneNow(index);
    if (cl.scene) engine::Log::Error("There is no scene " + std::to_string(index) + ".");
    engine::Log::Info("No authored scene to open yet; running an empty scene.");
    app.ReplaceWithEmptyScene("Empty");
    return !cl.scene.has_value();
}

}  // namespace

int main(int argc, char** argv) {
    const engine::CommandLine cl = engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    for (const std::string& e : cl.errors) engine::Log::Warning("Command line: " + e + " (ignored).");

    const auto dataDir = engine::DataDirectory();
    engine::SqlitePrefs prefs(dataDir / "prefs.db");
    engine::IPrefsBackend* previousPrefs = engine::Prefs::SetBackend(&prefs);
    engine::JsonLinesAnalytics analytics(engine::JsonLinesAnalytics::DefaultPath());
    engine::Analytics::SetSink(&analytics);
    const std::uint32_t seed = SeedFrom(cl);
    engine::Random::InitState(seed);

    if (cl.mode != engine::RunMode::Headless)
        engine::Log::Warning("This build has no window yet; running headless instead.");

    game::RegisterScenes();
    int exitCode = 0;
    {
        engine::Application app;
        engine::ScriptedInput scripted;
        app.SetInputSource(&scripted);
        if (!OpenFirstScene(app, cl)) exitCode = 2;
        const std::int64_t frames = cl.frames.value_or(600);
        for (std::int64_t i = 0; i < frames && exitCode == 0; ++i) app.Frame(kHeadlessFrameSeconds);
        engine::Scene* scene = app.scene();
        std::printf("shaftfire: %lld frames, %.2f s game time, scene %d '%s' with %zu objects, seed %u, saved state %s\n",
                    static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
                    scene ? scene->buildIndex() : -1, scene ? scene->name().c_str() : "-",
                    scene ? scene->objectCount() : 0u, seed,
                    prefs.IsPersistent() ? prefs.path().string().c_str() : "in memory only");
    }
    engine::Prefs::Flush();
    engine::Analytics::SetSink(nullptr);
    engine::Prefs::SetBackend(previousPrefs);
    return exitCode;
}
