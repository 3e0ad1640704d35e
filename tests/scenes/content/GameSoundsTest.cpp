#include "scenes/content/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"

namespace engine {
namespace {

using game::scenes::GameSounds;

struct SynthCase {
    const char* name;
    std::shared_ptr<const AudioClip> (*make)();
    double seconds;  // effects: the promised length; music: the least length
};

void PrintTo(const SynthCase& c, std::ostream* os) { *os << c.name; }

const SynthCase kEffects[] = {
    {"click", &GameSounds::Click, 0.04},
    {"shot", &GameSounds::Shot, 0.18},
    {"hit", &GameSounds::Hit, 0.15},
    {"explosion", &GameSounds::Explosion, 1.0},
    {"coin", &GameSounds::Coin, 0.3},
    {"pickup", &GameSounds::Pickup, 0.22},
    {"levelUp", &GameSounds::LevelUp, 1.0},
    {"failure", &GameSounds::Failure, 1.2},
    {"refused", &GameSounds::Refused, 0.22},
    {"purchase", &GameSounds::Purchase, 0.35},
    {"cardReveal", &GameSounds::CardReveal, 0.16},
    {"equip", &GameSounds::Equip, 0.25},
    {"tab", &GameSounds::Tab, 0.06},
    {"diamond", &GameSounds::Diamond, 0.3},
};

const SynthCase kMusic[] = {
    {"musicArmory", &GameSounds::MusicArmory, 19.0},
    {"musicFloor", &GameSounds::MusicFloor, 20.0},
    {"musicRide", &GameSounds::MusicRide, 20.0},
};

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

float Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// What every generated clip shares: its name and format, a normalised peak, real content
// centred on zero, and one shared instance.
void ExpectWellFormed(const SynthCase& c, const AudioClip& clip, float minRms) {
    EXPECT_EQ(clip.name(), c.name);
    EXPECT_EQ(clip.sampleRate(), GameSounds::kSampleRate);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_NEAR(Peak(clip.samples()), GameSounds::kPeak, 1e-4f);
    EXPECT_GT(Rms(clip.samples()), minRms);
    // A DC offset would thump at every start and stop and waste headroom.
    double sum = 0.0;
    for (float v : clip.samples()) {
        sum += v;
    }
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.samples().size())), 0.005);
    EXPECT_EQ(c.make().get(), &clip);
}

std::string CaseName(const ::testing::TestParamInfo<SynthCase>& info) { return info.param.name; }

class SynthEffectTest : public ::testing::TestWithParam<SynthCase> {};

TEST_P(SynthEffectTest, HasItsLengthAndStartsAndEndsAtSilence) {
    const SynthCase& c = GetParam();
    const auto clip = c.make();
    ASSERT_NE(clip, nullptr);
    ExpectWellFormed(c, *clip, 0.02f);
    EXPECT_NEAR(clip->length(), c.seconds, 0.001);

    // A click would show as a large value right at either edge (0.5 ms = 22 samples).
    const auto s = clip->samples();
    constexpr std::size_t edge = 22;
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    EXPECT_LT(Peak(s.subspan(0, edge)), 0.5f);
    EXPECT_LT(Peak(s.subspan(s.size() - edge)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Synth, SynthEffectTest, ::testing::ValuesIn(kEffects), CaseName);

class SynthMusicTest : public ::testing::TestWithParam<SynthCase> {};

// The step from the last sample to the first must look like any other step in the track, and
// the sound must not drop out around the seam.
TEST_P(SynthMusicTest, IsLongAndLoopsWithoutAJumpAtTheSeam) {
    const SynthCase& c = GetParam();
    const auto clip = c.make();
    ASSERT_NE(clip, nullptr);
    ExpectWellFormed(c, *clip, 0.08f);
    EXPECT_GE(clip->length(), c.seconds);
    EXPECT_LE(clip->length(), 40.0);

    const auto s = clip->samples();
    std::vector<float> steps(s.size() - 1);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        steps[i] = std::fabs(s[i + 1] - s[i]);
    }
    const auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), *p99);

    constexpr std::size_t window = 4410;  // 0.1 s
    const float overall = Rms(s);
    EXPECT_GT(Rms(s.subspan(s.size() - window)), 0.3f * overall);
    EXPECT_GT(Rms(s.subspan(0, window)), 0.3f * overall);
}

INSTANTIATE_TEST_SUITE_P(Synth, SynthMusicTest, ::testing::ValuesIn(kMusic), CaseName);

TEST(GameSounds, EveryClipIsRegisteredByItsNameAndIsTheSameSharedClip) {
    GameSounds::Register();
    GameSounds::Register();  // a second start-up call adds nothing and warns nothing
    for (const auto& cases : {std::span<const SynthCase>(kEffects), std::span<const SynthCase>(kMusic)})
        for (const SynthCase& c : cases) {
            ASSERT_TRUE(AudioClipLibrary::Has(c.name)) << c.name;
            EXPECT_EQ(AudioClipLibrary::Get(c.name), c.make()) << c.name;
        }
}

}  // namespace
}  // namespace engine
