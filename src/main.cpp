// Shaftfire: command line, modes and the autoplay bot.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "level/SaveLoadManager.h"
#include "platform/app/Application.h"
#include "platform/app/BrowserFrame.h"
#include "platform/app/CommandLine.h"
#include "platform/app/GameHost.h"
#include "platform/app/LeakCheck.h"
#include "platform/app/SceneManager.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/prefs/TemporaryDataDirectory.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/SdlHapticsDevice.h"
#include "scenes/bots/ArmoryBot.h"
#include "scenes/bots/LevelBot.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/shaft/RideFacts.h"
#include "scenes/shaft/TitleCard.h"
#include "scenes/SceneRegistry.h"

namespace {

std::uint32_t SeedFrom(const engine::CommandLine& cl) {
    if (cl.seed) return *cl.seed;
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool IsLevelScene(int index) {
    return index >= game::scenes::kFirstLevelScene &&
           index < game::scenes::kFirstLevelScene + game::scenes::kLevelSceneCount;
}

std::string SavedStateText(const engine::SqlitePrefs& prefs) {
    if (prefs.IsPersistent()) return prefs.path().string();
    if (prefs.status() == engine::SqlitePrefs::Status::ReadOnly) return prefs.path().string() + " (read only)";
    return "in memory only";
}

bool OpenFirstScene(engine::Application& app, const engine::CommandLine& cl) {
    const int index = cl.scene.value_or(game::DefaultSceneIndex());
    // A level scene reopens the saved scene at its start; naming one on the command line makes
    // it the saved one, so the developer stays where they asked to go.
    if (cl.scene && IsLevelScene(index) && engine::SceneManager::HasScene(index))
        game::SaveLoadManager::SetLastPlayedLevel(index);
    if (engine::SceneManager::HasScene(index)) return app.LoadSceneNow(index);
    if (cl.scene) {
        engine::Log::Error("There is no scene " + std::to_string(index) + ".");
        return false;
    }
    engine::Log::Info("No authored scene to open yet; running an empty scene.");
    app.ReplaceWithEmptyScene("Empty");
    return true;
}

// The game's side of --help: what each bot session does and when it stops.
constexpr const char* kBotSessions =
    "\nBot sessions (the bot plays through the real input: joystick, taps on cards and buttons):\n"
    "  --bot in a level scene: plays until it has cleared a ride, taken a card, bought an upgrade,\n"
    "                died and restarted. It shops at every floor visit until nothing it can pay for\n"
    "                is left below MAX and dodges the enemies during rides; once everything but the\n"
    "                death is done it stands still and stops shopping, so a strong save dies too.\n"
    "  --bot in the Armory (scene 0): earns diamonds, buys a pack and equips a card.\n"
    "  --bot-rides N plays N rides on any save (cleared or failed; it restarts after a failure) and\n"
    "                stops once the N-th is over, with no death needed.\n"
    "  Limits: --bot stops after 72000 frames (20 minutes of game time), --bot-rides N after N x\n"
    "  18000 (5 minutes a ride), unless --frames is given; a floor step may take 90 s and a ride\n"
    "  until no kill has come for its start, the spawner's time and three times the time the\n"
    "  gun needs for the health still to kill. One line per ride, then a summary; exit 3 when\n"
    "  the session could not finish.\n"
    "  --print-tables lists each level's enemies, health and bosses and the shop's prices.\n";

constexpr std::int64_t kBotSessionFrames = 60 * 60 * 20;  // --bot: 20 minutes of game time
constexpr std::int64_t kBotRideFrames = 60 * 60 * 5;      // --bot-rides: 5 minutes a ride
constexpr int kPrintedLevels = 12;                        // the first four levels and two loop rounds

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine cl = engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // The bot ends its own session; the frame limit only guards against a stuck one (the level
    // bot's session of several rides, a failure and a restart takes some minutes of game time).
    if (cl.bot && !cl.frames) cl.frames = cl.botRides ? kBotRideFrames * *cl.botRides : kBotSessionFrames;
    if (cl.help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        std::fputs(
            "developer shortcuts (--dev only): in a level scene C completes the level, F fails it,\n"
            "  Space adds 100 coins, A drops 100 coins, T adds 21 gems; the Armory shows a +1000\n"
            "  coins button\n",
            stdout);
        std::fputs(kBotSessions, stdout);
        return 0;
    }
    if (cl.printTables && cl.errors.empty()) {
        std::fputs(game::scenes::RideFacts::TablesCsv(kPrintedLevels).c_str(), stdout);
        return 0;
    }
    if (!cl.errors.empty()) {
        for (const std::string& e : cl.errors) engine::Log::Error("Command line: " + e + ".");
        std::fputs("Run shaftfire --help for the arguments it takes.\n", stderr);
        return 2;
    }

    // The bot must never play on the player's own save: without a data directory named for it,
    // it gets a fresh one for this run.
    std::unique_ptr<engine::TemporaryDataDirectory> botStore;
    const char* namedDir = std::getenv("SHAFTFIRE_DATA_DIR");
    if (cl.bot && !(namedDir && *namedDir)) {
        botStore = std::make_unique<engine::TemporaryDataDirectory>();
        if (botStore->path().empty()) return 2;
        engine::Log::Info("Bot: no SHAFTFIRE_DATA_DIR given, so it plays on a fresh store in '" +
                          botStore->path().string() + "' (removed at exit); your own progress is not touched.");
    }
    const auto dataDir = engine::DataDirectory();
    engine::SqlitePrefs prefs(dataDir / "prefs.db");
    if (prefs.status() == engine::SqlitePrefs::Status::InUse) {
        // Two copies on one save would each overwrite what the other bought. The store has said
        // so on the log; a window player gets it in a box too.
        const std::string message = "Shaftfire is already running on the save in '" + dataDir.string() +
                                    "'. Close the other copy and start again.";
        if (cl.mode == engine::RunMode::Window)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Shaftfire", message.c_str(), nullptr);
        return 4;
    }
    engine::IPrefsBackend* previousPrefs = engine::Prefs::SetBackend(&prefs);
    engine::JsonLinesAnalytics analytics(engine::JsonLinesAnalytics::DefaultPath());
    engine::Analytics::SetSink(&analytics);
    engine::DeveloperMode::SetEnabled(cl.dev);
    const std::uint32_t seed = SeedFrom(cl);
    engine::Random::InitState(seed);

    game::RegisterScenes();
    int exitCode = 0;
    {
        engine::GameHost host(cl);
        std::unique_ptr<engine::SdlHapticsDevice> rumble;  // opened once the title card shows
        // Made after the host so it is destroyed first, while the host's GL context still lives.
        engine::SceneRenderer sceneRenderer;
        if (!host.Open()) exitCode = 2;
        if (exitCode == 0 && host.rendering()) engine::LeakCheck::KeepGlDriversLoaded();
        if (exitCode == 0 && host.rendering() && sceneRenderer.Init())
            host.drawScene = [&sceneRenderer](engine::Scene& scene, int width, int height) {
                sceneRenderer.Draw(scene, width, height);
            };
        // A window shows the shaft's title over its colour while the first scene is built.
        if (exitCode == 0 && cl.mode == engine::RunMode::Window && host.drawScene) {
            engine::Scene& card = host.app().ReplaceWithEmptyScene("Title");
            game::scenes::BuildTitleCard(card, cl.scene.value_or(game::SaveLoadManager::GetLastPlayedLevel()));
            host.ShowNow(card);
        }
        // Looking for a rumble device takes some milliseconds that the title card need not wait for.
        if (cl.mode == engine::RunMode::Window) {
            rumble = std::make_unique<engine::SdlHapticsDevice>();
            engine::Haptics::SetDevice(rumble.get());
        }
        if (exitCode == 0 && !OpenFirstScene(host.app(), cl)) exitCode = 2;
        engine::ScriptedInput botInput;
        std::unique_ptr<game::scenes::ArmoryBot> armoryBot;
        std::unique_ptr<game::scenes::LevelBot> levelBot;
        if (exitCode == 0 && cl.bot) {
            const int index = host.app().scene() ? host.app().scene()->buildIndex() : -1;
            if (index == 0) {
                host.SetInputOverride(&botInput);
                armoryBot = std::make_unique<game::scenes::ArmoryBot>(botInput);
                host.afterFrame = [&armoryBot](engine::Scene& scene) { return armoryBot->Step(scene); };
            } else if (IsLevelScene(index)) {
                host.SetInputOverride(&botInput);
                levelBot = cl.botRides ? std::make_unique<game::scenes::LevelBot>(
                                             botInput, game::scenes::LevelBot::Goal::RidesOnly, *cl.botRides)
                                       : std::make_unique<game::scenes::LevelBot>(botInput);
                host.afterFrame = [&levelBot](engine::Scene& scene) { return levelBot->Step(scene); };
            } else {
                engine::Log::Warning(
                    "The autoplay bot plays the Armory (scene 0) and the level scenes (1 to 3); "
                    "running without it.");
            }
        }
        if (exitCode == 0) {
            const engine::GameHost::Summary summary = host.Run();
            if (armoryBot) {
                std::printf("%s\n", armoryBot->Summary().c_str());
                if (!armoryBot->succeeded()) exitCode = 3;
            }
            if (levelBot) {
                for (const std::string& line : levelBot->rideLines()) std::printf("%s\n", line.c_str());
                std::printf("%s\n", levelBot->Summary().c_str());
                if (!levelBot->finished()) exitCode = 3;
            }
            engine::Log::Info("Frame times: slowest " + std::to_string(static_cast<int>(summary.slowestFrameSeconds * 1000)) +
                              " ms (frame " + std::to_string(summary.slowestFrame) + "), " +
                              std::to_string(summary.hitches) + " frame(s) over " +
                              std::to_string(static_cast<int>(engine::GameHost::kHitchSeconds * 1000)) + " ms.");
            engine::Scene* scene = host.app().scene();
            std::printf(
                "shaftfire: %lld frames, %.2f s game time in %.2f s, scene %d '%s' with %zu objects, seed %u, "
                "saved state %s%s\n",
                static_cast<long long>(summary.frames), summary.gameSeconds, summary.realSeconds,
                scene ? scene->buildIndex() : -1, scene ? scene->name().c_str() : "-",
                scene ? scene->objectCount() : 0u, seed, SavedStateText(prefs).c_str(),
                summary.screenshotWritten ? (", screenshot " + cl.screenshot).c_str() : "");
        }
        engine::Haptics::SetDevice(nullptr);
    }
    engine::Prefs::Flush();
    engine::Analytics::SetSink(nullptr);
    engine::Prefs::SetBackend(previousPrefs);
    engine::LeakCheck::RunNow();
    return engine::BrowserFrame::MainReturns(exitCode);
}
