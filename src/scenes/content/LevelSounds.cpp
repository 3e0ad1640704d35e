/*
 * Builds the level scenes' table of sounds and synthesises six of its clips from layered tones.
 * Each recipe shapes a few tones, gives them start times and hands them through Render to
 * SoundRecipe, which puts off the sample work. A public accessor keeps its recipe's clip in a
 * static, and MakeAll goes through those accessors, so the table and direct callers share the same
 * clip objects. No set-up call is needed, as the first use builds what it asks for.
 */
#include "scenes/content/LevelSounds.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthTone.h"
#include "scenes/content/GameSounds.h"
#include "scenes/content/SoundRecipe.h"

namespace game::scenes {

namespace {

using engine::SynthTone;
using Wave = SynthTone::Wave;

using Placed = SoundRecipe::Placed;

// Every recipe here passes the same fixed noise seed, so noise starts from the same state each
// time a clip is made.
std::shared_ptr<const engine::AudioClip> Render(std::string name, double seconds, std::initializer_list<Placed> parts) {
    return SoundRecipe::Render(std::move(name), seconds, parts, 0x2468aceu);
}

SynthTone Tone(Wave wave, float startHz, float endHz, double seconds, float decay, float gain) {
    return SoundRecipe::Tone(wave, startHz, endHz, seconds, decay, gain);
}

// Takes MIDI note numbers, where 69 is A4 at 440 Hz and 12 steps make an octave: 93 gives 1760 Hz.
float Note(float midi) { return SynthTone::MidiToHz(midi); }

// The second note enters 0.01 s before the first ends, a fifth higher, with a faint square wave an
// octave above it. It stops at 0.08 + 0.3 = 0.38 s, inside the 0.4 s clip; keep start plus length
// within the clip when changing times.
std::shared_ptr<const engine::AudioClip> MakeCardPick() {
    SynthTone first = Tone(Wave::Triangle, Note(84), 0, 0.09, 0.05f, 0.7f);  // C6
    SynthTone second = Tone(Wave::Triangle, Note(91), 0, 0.3, 0.12f, 0.7f);  // G6
    second.release = 0.05f;
    SynthTone sparkle = Tone(Wave::Square, Note(103), 0, 0.2, 0.05f, 0.12f);
    sparkle.duty = 0.125f;
    return Render("cardPick", 0.4, {{0.0, first}, {0.08, second}, {0.08, sparkle}});
}

std::shared_ptr<const engine::AudioClip> MakePurchase() {
    SynthTone thunk = Tone(Wave::Sine, 180, 90, 0.08, 0.03f, 0.9f);
    SynthTone ding = Tone(Wave::Sine, Note(93), 0, 0.45, 0.16f, 0.6f);  // A6
    ding.release = 0.06f;
    // 2.76 is not a whole multiple, so this tone, at about 4858 Hz, falls outside the ding's
    // harmonic series and sounds metallic.
    SynthTone overtone = Tone(Wave::Sine, Note(93) * 2.76f, 0, 0.3, 0.06f, 0.2f);  // bell partial
    return Render("purchase", 0.5, {{0.0, thunk}, {0.04, ding}, {0.04, overtone}});
}

std::shared_ptr<const engine::AudioClip> MakeEnemyDeath() {
    SynthTone pop = Tone(Wave::Square, 420, 60, 0.22, 0.07f, 0.5f);
    pop.duty = 0.3f;
    // The only noise part among these recipes; it ends 0.06 s before the pop it is mixed with.
    SynthTone splat = Tone(Wave::Noise, 1, 0, 0.16, 0.05f, 0.7f);
    splat.lowpassHz = 1800;
    return Render("enemyDeath", 0.25, {{0.0, pop}, {0.0, splat}});
}

std::shared_ptr<const engine::AudioClip> MakeHurt() {
    SynthTone buzz = Tone(Wave::Square, 150, 95, 0.2, 0.08f, 0.6f);
    buzz.duty = 0.4f;
    buzz.lowpassHz = 1400;
    SynthTone thump = Tone(Wave::Sine, 110, 50, 0.15, 0.06f, 0.8f);
    return Render("hurt", 0.22, {{0.0, buzz}, {0.0, thump}});
}

// Two soft low thumps, "lub-dub", 0.18 s apart.
std::shared_ptr<const engine::AudioClip> MakeHeartbeat() {
    // The first thump ends at 0.14 s, leaving a 0.04 s gap before the second, which ends at 0.30
    // s.
    SynthTone lub = Tone(Wave::Sine, 70, 45, 0.14, 0.05f, 0.9f);
    SynthTone dub = Tone(Wave::Sine, 62, 40, 0.12, 0.045f, 0.7f);
    return Render("heartbeat", 0.36, {{0.0, lub}, {0.18, dub}});
}

// Climbs G4, C5, E5 in steps of 0.15 s, each starting as the last ends, then holds G5 and C6 over
// a low G3 from 0.45 s to 1.25 s.
std::shared_ptr<const engine::AudioClip> MakeLevelComplete() {
    auto step = [](float midi, double seconds) {
        SynthTone t = Tone(Wave::Square, Note(midi), 0, seconds, 0.2f, 0.35f);
        t.duty = 0.25f;
        t.release = 0.03f;
        return t;
    };
    return Render("levelComplete", 1.3,
                  {
                      {0.0, step(67, 0.15)},
                      {0.15, step(72, 0.15)},
                      {0.3, step(76, 0.15)},
                      {0.45, step(79, 0.8)},
                      {0.45, step(84, 0.8)},
                      {0.45, Tone(Wave::Triangle, Note(55), 0, 0.8, 0.4f, 0.5f)},
                  });
}

std::vector<LevelSounds::Entry> MakeAll() {
    // Volumes balance the clips against each other: shots and hits repeat many times a second
    // in a busy ride, so they sit well under the one-off cues.
    return {
        {LevelSounds::kButtonClick, GameSounds::Click(), 0.8f, 1.0f, false},
        {LevelSounds::kMusic1, GameSounds::MusicFloor(), 0.35f, 1.0f, true},
        {LevelSounds::kMusic2, GameSounds::MusicRide(), 0.35f, 1.0f, true},
        {LevelSounds::kShot, GameSounds::Shot(), 0.25f, 1.0f, false},
        {LevelSounds::kHit, GameSounds::Hit(), 0.4f, 1.0f, false},
        {LevelSounds::kEnemyDeath, LevelSounds::EnemyDeath(), 0.5f, 1.0f, false},
        {LevelSounds::kGemPickup, GameSounds::Pickup(), 0.35f, 1.0f, false},
        {LevelSounds::kCoin, GameSounds::Coin(), 0.45f, 1.0f, false},
        {LevelSounds::kLevelUp, GameSounds::LevelUp(), 0.7f, 1.0f, false},
        {LevelSounds::kCardPick, LevelSounds::CardPick(), 0.7f, 1.0f, false},
        {LevelSounds::kPurchase, LevelSounds::Purchase(), 0.7f, 1.0f, false},
        {LevelSounds::kFailure, GameSounds::Failure(), 0.8f, 1.0f, false},
        {LevelSounds::kLevelComplete, LevelSounds::LevelComplete(), 0.8f, 1.0f, false},
        {LevelSounds::kCharacterHurt, LevelSounds::Hurt(), 0.5f, 1.0f, false},
        {LevelSounds::kHeartbeat, LevelSounds::Heartbeat(), 0.7f, 1.0f, false},
    };
}

}  // namespace

// The local static is filled once, even if threads race to the first call, and the returned
// reference stays valid until program exit.
const std::vector<LevelSounds::Entry>& LevelSounds::All() {
    static const std::vector<Entry> all = MakeAll();
    return all;
}

// The static holds its own reference, so the clip survives when callers drop theirs. The accessors
// below work the same way.
std::shared_ptr<const engine::AudioClip> LevelSounds::CardPick() {
    static const auto c = MakeCardPick();
    return c;
}
std::shared_ptr<const engine::AudioClip> LevelSounds::Purchase() {
    static const auto c = MakePurchase();
    return c;
}
std::shared_ptr<const engine::AudioClip> LevelSounds::EnemyDeath() {
    static const auto c = MakeEnemyDeath();
    return c;
}
std::shared_ptr<const engine::AudioClip> LevelSounds::Hurt() {
    static const auto c = MakeHurt();
    return c;
}
std::shared_ptr<const engine::AudioClip> LevelSounds::Heartbeat() {
    static const auto c = MakeHeartbeat();
    return c;
}
std::shared_ptr<const engine::AudioClip> LevelSounds::LevelComplete() {
    static const auto c = MakeLevelComplete();
    return c;
}

}  // namespace game::scenes
