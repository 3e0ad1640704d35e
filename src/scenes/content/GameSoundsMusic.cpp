// The two background tracks of GameSounds: simple chiptune loops built from a chord per bar.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthTone.h"
#include "scenes/content/GameSounds.h"

namespace game::scenes {

using engine::AudioClip;
using engine::SynthTone;

namespace {

using Wave = SynthTone::Wave;

struct Chord {
    int root;  // MIDI note of the bass root (E2 = 40 .. D3 = 50)
    bool minor;
};

struct Song {
    const char* name;
    double bpm;
    std::span<const Chord> bars;  // one chord per 4/4 bar
    bool driving;                 // busier drums, 16th arpeggio and a lead line
};

// Everything is added with wrap-around, so a note ringing past the last bar continues at the
// first: the loop seam is just another sample boundary.
class SongRenderer {
public:
    explicit SongRenderer(const Song& song) : song_(song), beat_(60.0 / song.bpm), samples_(ValueCount(song)) {}

    static std::size_t ValueCount(const Song& song) {
        return static_cast<std::size_t>(static_cast<double>(song.bars.size()) * 4 * (60.0 / song.bpm) *
                                            GameSounds::kSampleRate +
                                        0.5);
    }

    // The track as a deferred clip: its length is known now, its samples are made on first play.
    static std::shared_ptr<const AudioClip> Deferred(const Song& song) {
        const std::size_t values = ValueCount(song);
        return AudioClip::CreateDeferred(song.name, GameSounds::kSampleRate, 1, static_cast<int>(values),
                                         [song] { return SongRenderer(song).Render(); });
    }

    std::vector<float> Render() {
        for (std::size_t bar = 0; bar < song_.bars.size(); ++bar) {
            const double at = static_cast<double>(bar) * 4.0 * beat_;
            const Chord& chord = song_.bars[bar];
            Bass(at, chord);
            Harmony(at, chord);
            if (song_.driving) {
                Lead(at, chord, bar);
            }
            Drums(at, bar);
        }
        SynthTone::Normalise(samples_, GameSounds::kPeak);
        return std::move(samples_);
    }

private:
    void Add(double at, const SynthTone& tone) { tone.AddTo(samples_, GameSounds::kSampleRate, at, true, noise_); }

    static std::array<int, 4> Tones(const Chord& chord) { return {0, chord.minor ? 3 : 4, 7, 12}; }

    static SynthTone Voice(Wave wave, float midi, double seconds, float decay, float gain) {
        SynthTone t;
        t.wave = wave;
        t.startHz = SynthTone::MidiToHz(midi);
        t.seconds = seconds;
        t.attack = 0.004f;
        t.decay = decay;
        t.release = 0.01f;
        t.gain = gain;
        return t;
    }

    void Bass(double at, const Chord& chord) {
        // Offsets in semitones for each 8th note of the bar.
        static constexpr std::array<int, 8> kCalm = {0, 0, 7, 7, 12, 12, 7, 7};
        static constexpr std::array<int, 8> kDriving = {0, 0, 12, 0, 7, 0, 12, 7};
        const auto& pattern = song_.driving ? kDriving : kCalm;
        const double eighth = beat_ / 2.0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const float midi = static_cast<float>(chord.root + pattern[i]);
            Add(at + static_cast<double>(i) * eighth, Voice(Wave::Triangle, midi, eighth * 0.9, 0.3f, 0.7f));
            SynthTone body = Voice(Wave::Square, midi, eighth * 0.9, 0.12f, 0.12f);
            body.lowpassHz = 600.0f;
            Add(at + static_cast<double>(i) * eighth, body);
        }
    }

    void Harmony(double at, const Chord& chord) {
        const auto tones = Tones(chord);
        if (!song_.driving) {
            // A soft pad: the triad held through the bar, an octave above the bass.
            for (int k = 0; k < 3; ++k) {
                SynthTone pad = Voice(Wave::Square, static_cast<float>(chord.root + 12 + tones[k]), 4.0 * beat_ * 0.98,
                                      1.5f, 0.07f);
                pad.attack = 0.08f;
                pad.release = 0.15f;
                pad.lowpassHz = 1500.0f;
                Add(at, pad);
            }
        }
        // Arpeggio: 8ths two octaves up over the pad when calm; 16ths one octave up, under the
        // lead, when driving.
        const int steps = song_.driving ? 16 : 8;
        const int octave = song_.driving ? 12 : 24;
        const double step = 4.0 * beat_ / steps;
        for (int i = 0; i < steps; ++i) {
            const float midi = static_cast<float>(chord.root + octave + tones[i % 4]);
            SynthTone arp =
                Voice(Wave::Square, midi, step * 0.9, song_.driving ? 0.06f : 0.12f, song_.driving ? 0.11f : 0.08f);
            arp.duty = 0.25f;
            Add(at + i * step, arp);
        }
    }

    void Lead(double at, const Chord& chord, std::size_t bar) {
        // A chord-tone melody on quarter notes; a fixed walk keeps it the same on every run.
        static constexpr std::array<int, 16> kWalk = {3, 2, 1, 2, 0, 1, 2, 3, 2, 3, 1, 0, 1, 2, 0, 1};
        const auto tones = Tones(chord);
        for (int beat = 0; beat < 4; ++beat) {
            if (bar % 4 == 3 && beat == 3) {
                continue;  // breathe at the end of each phrase
            }
            const int tone = tones[static_cast<std::size_t>(kWalk[(bar * 4 + beat) % 16])];
            Add(at + beat * beat_,
                Voice(Wave::Square, static_cast<float>(chord.root + 24 + tone), beat_ * 0.85, 0.25f, 0.13f));
        }
    }

    void Drums(double at, std::size_t bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const double t = at + beat * beat_;
            if (song_.driving || beat % 2 == 0) {
                Kick(t);
            }
            if (beat % 2 == 1) {
                Snare(t);
            }
        }
        if (!song_.driving && bar % 2 == 1) {
            Kick(at + 2.5 * beat_);  // a pickup kick every other bar
        }
        const int hats = song_.driving ? 16 : 8;
        const double step = 4.0 * beat_ / hats;
        for (int i = 0; i < hats; ++i) {
            Hat(at + i * step, i % 2 == 0 ? 0.22f : 0.12f, song_.driving && i % 4 == 2);
        }
    }

    void Kick(double at) {
        SynthTone kick;
        kick.wave = Wave::Sine;
        kick.startHz = 150.0f;
        kick.endHz = 45.0f;
        kick.seconds = 0.22;
        kick.attack = 0.001f;
        kick.decay = 0.08f;
        kick.release = 0.02f;
        kick.gain = 0.9f;
        Add(at, kick);
    }

    void Snare(double at) {
        SynthTone noise;
        noise.wave = Wave::Noise;
        noise.seconds = 0.18;
        noise.attack = 0.001f;
        noise.decay = 0.06f;
        noise.release = 0.02f;
        noise.gain = 0.45f;
        noise.highpassHz = 500.0f;
        noise.lowpassHz = 7000.0f;
        Add(at, noise);
        SynthTone body = Voice(Wave::Triangle, 0.0f, 0.1, 0.04f, 0.3f);
        body.startHz = 190.0f;
        Add(at, body);
    }

    void Hat(double at, float gain, bool open) {
        SynthTone hat;
        hat.wave = Wave::Noise;
        hat.seconds = open ? 0.12 : 0.04;
        hat.attack = 0.0005f;
        hat.decay = open ? 0.04f : 0.012f;
        hat.release = 0.01f;
        hat.gain = gain;
        hat.highpassHz = 7000.0f;
        Add(at, hat);
    }

    const Song& song_;
    double beat_;  // seconds per beat
    std::vector<float> samples_;
    std::uint32_t noise_ = 0xC0FFEEu;
};

constexpr std::array<Chord, 12> kFloorBars = {{
    {45, true},
    {41, false},
    {48, false},
    {43, false},  // Am F C G
    {45, true},
    {41, false},
    {48, false},
    {40, false},  // Am F C E
    {50, true},
    {41, false},
    {43, false},
    {40, false},  // Dm F G E
}};

constexpr std::array<Chord, 16> kRideBars = {{
    {40, true},
    {48, false},
    {50, false},
    {47, false},  // Em C D B
    {40, true},
    {48, false},
    {50, false},
    {50, false},  // Em C D D
    {45, true},
    {48, false},
    {40, true},
    {47, false},  // Am C Em B
    {48, false},
    {50, false},
    {47, false},
    {47, false},  // C D B B
}};

// The Armory: a relaxed major loop for shopping between rides.
constexpr std::array<Chord, 8> kArmoryBars = {{
    {48, false},
    {45, true},
    {41, false},
    {43, false},  // C Am F G
    {48, false},
    {40, true},
    {41, false},
    {43, false},  // C Em F G
}};

}  // namespace

std::shared_ptr<const AudioClip> GameSounds::MusicArmory() {
    static const auto clip = SongRenderer::Deferred(Song{"musicArmory", 100.0, kArmoryBars, false});
    return clip;
}

std::shared_ptr<const AudioClip> GameSounds::MusicFloor() {
    static const auto clip = SongRenderer::Deferred(Song{"musicFloor", 112.0, kFloorBars, false});
    return clip;
}

std::shared_ptr<const AudioClip> GameSounds::MusicRide() {
    static const auto clip = SongRenderer::Deferred(Song{"musicRide", 140.0, kRideBars, true});
    return clip;
}

}  // namespace game::scenes
