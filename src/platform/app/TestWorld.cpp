#include "platform/app/TestWorld.h"

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"

namespace engine {

TestWorld::TestWorld(std::uint32_t seed) {
    previousLog_ = Log::SetCapture(&log_);
    previousPrefs_ = Prefs::SetBackend(&prefs_);
    previousAnalytics_ = Analytics::SetSink(&analytics_);
    previousHaptics_ = Haptics::SetRecorder(&haptics_);
    previousHapticsDevice_ = Haptics::SetDevice(nullptr);
    previousHapticsEnabled_ = Haptics::IsEnabled();
    Haptics::SetEnabled(true);
    previousRandom_ = Random::GetState();
    Random::InitState(seed);
    Audio::Reset();  // a fresh mixer on the null device
    app_ = std::make_unique<Application>();
    app_->SetInputSource(&input_);
    app_->ReplaceWithEmptyScene("Test");
}

TestWorld::~TestWorld() {
    app_.reset();
    Audio::Reset();
    Random::SetState(previousRandom_);
    Haptics::SetEnabled(previousHapticsEnabled_);
    Haptics::SetDevice(previousHapticsDevice_);
    Haptics::SetRecorder(previousHaptics_);
    Analytics::SetSink(previousAnalytics_);
    Prefs::SetBackend(previousPrefs_);
    Log::SetCapture(previousLog_);
}

Scene& TestWorld::scene() { return *app_->scene(); }

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Frame(kFrameSeconds);
}

void TestWorld::StepSeconds(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-4f)));
}

bool TestWorld::LoadScene(int index) { return app_->LoadSceneNow(index); }

}  // namespace engine
