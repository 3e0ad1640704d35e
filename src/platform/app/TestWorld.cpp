#include "platform/app/TestWorld.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"

namespace engine {

namespace {

TestWorld::UnexpectedLogReporter g_unexpectedLogReporter = nullptr;

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "warning"; }

}  // namespace

TestWorld::TestWorld(std::uint32_t seed) {
    // The observer is attached before the capture goes live, so warnings logged during the rest of
    // the setup are kept too.
    log_.observer = &warnings_;
    previousLog_ = Log::SetCapture(&log_);
    previousPrefs_ = Prefs::SetBackend(&prefs_);
    previousAnalytics_ = Analytics::SetSink(&analytics_);
    previousHaptics_ = Haptics::SetRecorder(&haptics_);
    previousHapticsDevice_ = Haptics::SetDevice(nullptr);
    previousHapticsEnabled_ = Haptics::IsEnabled();
    Haptics::SetEnabled(true);
    previousDeveloperMode_ = DeveloperMode::Enabled();
    DeveloperMode::SetEnabled(false);  // a player's game unless the test asks for --dev
    previousRandom_ = Random::GetState();
    Random::InitState(seed);
    Audio::Reset();  // a fresh mixer on the null device
    // Created only after the facades are switched, so whatever the application does while starting
    // up meets the test's own stores.
    app_ = std::make_unique<Application>();
    app_->SetInputSource(&input_);
    app_->ReplaceWithEmptyScene("Test");
}

TestWorld::~TestWorld() {
    // The application goes first, while the capture is still installed, so lines logged by scene
    // teardown count in the report below.
    app_.reset();
    Audio::Reset();
    ReportLogMisses();
    Random::SetState(previousRandom_);
    DeveloperMode::SetEnabled(previousDeveloperMode_);
    Haptics::SetEnabled(previousHapticsEnabled_);
    Haptics::SetDevice(previousHapticsDevice_);
    Haptics::SetRecorder(previousHaptics_);
    Analytics::SetSink(previousAnalytics_);
    Prefs::SetBackend(previousPrefs_);
    // Each world puts back the raw pointers it found, so nested worlds must end in reverse order
    // of creation; otherwise a facade would be left pointing into a destroyed world.
    Log::SetCapture(previousLog_);
}

Scene& TestWorld::scene() { return *app_->scene(); }

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Frame(kFrameSeconds);
}

// Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. The small subtraction absorbs float
// error, so a quotient that lands a hair above 30 still runs 30 frames, not 31.
void TestWorld::StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-4f))); }

void TestWorld::StepPhysics(float seconds) { scene().RunFixedSystems(seconds); }

bool TestWorld::LoadScene(int index) { return app_->LoadSceneNow(index); }

void TestWorld::ExpectLog(LogLevel level, std::string_view fragment) {
    expectedLogs_.push_back({level, std::string(fragment)});
}

TestWorld::UnexpectedLogReporter TestWorld::SetUnexpectedLogReporter(UnexpectedLogReporter reporter) {
    UnexpectedLogReporter previous = g_unexpectedLogReporter;
    g_unexpectedLogReporter = reporter;
    return previous;
}

void TestWorld::WarningKeeper::OnLog(const LogEntry& entry) {
    // Info lines are dropped here, so a declaration at Info level can match nothing and is
    // reported as a miss.
    if (entry.level != LogLevel::Info) kept.push_back(entry);
}

void TestWorld::ReportLogMisses() const {
    const auto report = [](const std::string& problem) {
        if (g_unexpectedLogReporter)
            g_unexpectedLogReporter(problem);
        else
            std::fprintf(stderr, "TestWorld: %s\n", problem.c_str());
    };
    // The level must be equal and the fragment may sit anywhere in the message, case included; an
    // empty fragment fits any line of its level.
    const auto matches = [](const Expectation& e, const LogEntry& line) {
        return e.level == line.level && line.message.find(e.fragment) != std::string::npos;
    };
    // Two passes find the two kinds of miss: first lines without a declaration, then declarations
    // without a line. A repeated undeclared warning is reported once per occurrence.
    for (const LogEntry& line : warnings_.kept) {
        bool declared = false;
        for (const Expectation& e : expectedLogs_) declared = declared || matches(e, line);
        if (!declared) report(std::string("unexpected ") + LevelName(line.level) + ": " + line.message);
    }
    for (const Expectation& e : expectedLogs_) {
        bool seen = false;
        for (const LogEntry& line : warnings_.kept) seen = seen || matches(e, line);
        if (!seen) report(std::string("expected ") + LevelName(e.level) + " not logged: " + e.fragment);
    }
}

}  // namespace engine
