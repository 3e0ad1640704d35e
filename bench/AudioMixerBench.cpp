// Cost of mixing: how long the mixer takes to produce one second of 48 kHz stereo output.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "scenes/content/GameSounds.h"

namespace {

constexpr int kOutputRate = 48000;  // Hz
constexpr int kBlockFrames = 512;   // a typical device buffer

void MixOneSecond(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::AudioMixer mixer;
    const std::shared_ptr<const engine::AudioClip> clips[] = {
        game::scenes::GameSounds::MusicRide(), game::scenes::GameSounds::Shot(), game::scenes::GameSounds::Explosion(),
        game::scenes::GameSounds::Coin(),      game::scenes::GameSounds::Hit(),  game::scenes::GameSounds::LevelUp()};
    for (int i = 0; i < voices; ++i) {
        // Every voice loops so the load stays constant; pitches vary so positions are fractional.
        const auto& clip = clips[static_cast<std::size_t>(i) % std::size(clips)];
        mixer.Play(clip.get(), 0.3f, 0.8f + 0.05f * static_cast<float>(i % 9), true);
    }
    std::vector<float> block(2 * kBlockFrames);
    for (auto _ : state) {
        for (int done = 0; done < kOutputRate; done += kBlockFrames) {
            mixer.Mix(block.data(), kBlockFrames, kOutputRate);
        }
        benchmark::DoNotOptimize(block.data());
    }
    // Time per iteration is the cost of one second of audio; / 1 s gives the share of a core.
    state.counters["voices"] = voices;
}
BENCHMARK(MixOneSecond)->Arg(1)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
