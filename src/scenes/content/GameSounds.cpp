/*
 * Builds the game's short sound effects from synthesised tones and offers them, along with the
 * music, under string names. Each Make function places a few tones at start times in seconds and
 * renders them into one clip; the matching GameSounds getter keeps that clip in a static and hands
 * the same one to each caller. Register puts the getters into the clip library by name, and WarmUp
 * calls them ahead of time so that the rendering is done before a sound is needed.
 */
#include "scenes/content/GameSounds.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SynthTone.h"
#include "scenes/content/SoundRecipe.h"

namespace game::scenes {

using engine::AudioClip;
using engine::SynthTone;

namespace {

using Wave = SynthTone::Wave;

using Placed = SoundRecipe::Placed;

std::shared_ptr<const engine::AudioClip> Render(std::string name, double seconds, std::initializer_list<Placed> parts) {
    return SoundRecipe::Render(std::move(name), seconds, parts, 0x1234567u);
}

// Notes that hold their pitch pass 0 as endHz, while slides pass the pitch they end on.
SynthTone Tone(Wave wave, float startHz, float endHz, double seconds, float decay, float gain) {
    return SoundRecipe::Tone(wave, startHz, endHz, seconds, decay, gain);
}

// Works on its own copy of the tone, so calls can be nested. A caller that wants only one of the
// two filters passes 0 for the other.
SynthTone Filtered(SynthTone t, float lowpassHz, float highpassHz) {
    t.lowpassHz = lowpassHz;
    t.highpassHz = highpassHz;
    return t;
}

SynthTone WithDuty(SynthTone t, float duty) {
    t.duty = duty;
    return t;
}

float Note(float midi) { return SynthTone::MidiToHz(midi); }

// The sine starts an octave below the square (1100 against 2200 Hz) and gives the tick some body.
std::shared_ptr<const AudioClip> MakeClick() {
    return Render("click", 0.04,
                  {
                      {0.0, Tone(Wave::Square, 2200.0f, 1600.0f, 0.04, 0.008f, 0.5f)},
                      {0.0, Tone(Wave::Sine, 1100.0f, 0.0f, 0.04, 0.012f, 0.5f)},
                  });
}

// The noise is high-passed and lasts 0.08 s, so it colours only the onset while the square falls
// on to the end.
std::shared_ptr<const AudioClip> MakeShot() {
    return Render("shot", 0.18,
                  {
                      {0.0, Tone(Wave::Square, 1100.0f, 160.0f, 0.18, 0.05f, 0.6f)},
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.08, 0.025f, 0.6f), 0.0f, 1200.0f)},
                  });
}

// The mirror of the shot: a low sine and low-passed noise, which gives a thud where the shot has a
// bright crack.
std::shared_ptr<const AudioClip> MakeHit() {
    return Render("hit", 0.15,
                  {
                      {0.0, Tone(Wave::Sine, 260.0f, 70.0f, 0.15, 0.05f, 1.0f)},
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.08, 0.02f, 0.6f), 2500.0f, 0.0f)},
                  });
}

// Three layers: a low-passed noise body, a sine sinking from 90 to 32 Hz beneath it, and a 0.12 s
// high-passed burst for the initial crack. The two long layers get a release so that they fade out
// at the end instead of being cut off.
std::shared_ptr<const AudioClip> MakeExplosion() {
    SynthTone body = Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 1.0, 0.3f, 1.0f), 900.0f, 0.0f);
    body.attack = 0.004f;
    body.release = 0.05f;
    SynthTone rumble = Tone(Wave::Sine, 90.0f, 32.0f, 1.0, 0.35f, 0.8f);
    rumble.release = 0.05f;
    return Render("explosion", 1.0,
                  {
                      {0.0, body},
                      {0.0, rumble},
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.12, 0.03f, 0.5f), 0.0f, 2000.0f)},
                  });
}

// The second note starts 5 ms before the first one ends (0.07 against 0.075), so there is no gap
// between them.
std::shared_ptr<const AudioClip> MakeCoin() {
    return Render("coin", 0.3,
                  {
                      {0.0, Tone(Wave::Square, Note(83.0f), 0.0f, 0.075, 0.0f, 0.5f)},   // B5
                      {0.07, Tone(Wave::Square, Note(88.0f), 0.0f, 0.23, 0.09f, 0.5f)},  // E6
                  });
}

// Both sweeps triple their pitch over the same 0.22 s, the square an octave above the triangle
// throughout and at a fifth of its gain.
std::shared_ptr<const AudioClip> MakePickup() {
    SynthTone sweep = Tone(Wave::Triangle, 500.0f, 1500.0f, 0.22, 0.1f, 1.0f);
    sweep.attack = 0.005f;
    return Render("pickup", 0.22,
                  {
                      {0.0, sweep},
                      {0.0, WithDuty(Tone(Wave::Square, 1000.0f, 3000.0f, 0.22, 0.06f, 0.2f), 0.25f)},
                  });
}

std::shared_ptr<const AudioClip> MakeLevelUp() {
    // C5 E5 G5 C6, then a C major chord an octave up that rings out.
    auto step = [](float midi) { return WithDuty(Tone(Wave::Square, Note(midi), 0.0f, 0.14, 0.12f, 0.35f), 0.25f); };
    // Three of these form the final chord (84, 88, 91), over a triangle at 60, two octaves below
    // the chord's lowest note. The steps last 0.14 s but start 0.1 s apart, so each runs on into
    // the next and the last one into the chord.
    auto ring = [](float midi) {
        SynthTone t = WithDuty(Tone(Wave::Square, Note(midi), 0.0f, 0.6, 0.25f, 0.3f), 0.25f);
        t.release = 0.08f;
        return t;
    };
    return Render("levelUp", 1.0,
                  {
                      {0.0, step(72.0f)},
                      {0.1, step(76.0f)},
                      {0.2, step(79.0f)},
                      {0.3, step(84.0f)},
                      {0.4, ring(84.0f)},
                      {0.4, ring(88.0f)},
                      {0.4, ring(91.0f)},
                      {0.4, Tone(Wave::Triangle, Note(60.0f), 0.0f, 0.6, 0.3f, 0.5f)},
                  });
}

std::shared_ptr<const AudioClip> MakeFailure() {
    // G4 Eb4 C4, then B3 sliding down a fifth as it fades.
    auto step = [](float midi) { return Tone(Wave::Square, Note(midi), 0.0f, 0.2, 0.2f, 0.4f); };
    SynthTone slide = Tone(Wave::Square, Note(59.0f), Note(52.0f), 0.6, 0.35f, 0.4f);
    slide.release = 0.1f;
    // Follows the slide an octave lower: both drop 7 semitones, 59 to 52 and 47 to 40, over the
    // same 0.6 s.
    SynthTone bass = Tone(Wave::Triangle, Note(47.0f), Note(40.0f), 0.6, 0.4f, 0.6f);
    bass.release = 0.1f;
    return Render("failure", 1.2,
                  {
                      {0.0, step(67.0f)},
                      {0.2, step(63.0f)},
                      {0.4, step(60.0f)},
                      {0.6, slide},
                      {0.6, bass},
                  });
}

std::shared_ptr<const AudioClip> MakeRefused() {
    // Two short low square buzzes, a semitone apart: "no" without the weight of a failure.
    auto buzz = [](float hz) { return Filtered(Tone(Wave::Square, hz, hz * 0.94f, 0.09, 0.0f, 0.6f), 1800.0f, 90.0f); };
    // The first buzz sinks to 155 * 0.94, about 146 Hz, which is where the second begins. The 0.03
    // s of silence between them (0.09 to 0.12) is what makes them heard as two.
    return Render("refused", 0.22, {{0.0, buzz(155.0f)}, {0.12, buzz(146.0f)}});
}

std::shared_ptr<const AudioClip> MakePurchase() {
    // A quick rising pair over a bright ring: money well spent.
    SynthTone ring = WithDuty(Tone(Wave::Square, Note(91.0f), 0.0f, 0.27, 0.09f, 0.3f), 0.25f);  // G6
    // The ring enters at 0.08, just as the first note of the pair ends and while the second still
    // sounds, so the three run together.
    ring.release = 0.04f;
    return Render("purchase", 0.35,
                  {
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.03, 0.008f, 0.4f), 0.0f, 4000.0f)},
                      {0.0, Tone(Wave::Triangle, Note(79.0f), 0.0f, 0.08, 0.0f, 0.6f)},   // G5
                      {0.06, Tone(Wave::Triangle, Note(84.0f), 0.0f, 0.08, 0.0f, 0.6f)},  // C6
                      {0.08, ring},
                  });
}

std::shared_ptr<const AudioClip> MakeCardReveal() {
    // A papery swish, then a ping: a card turning face up.
    SynthTone swish = Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.07, 0.02f, 0.5f), 6000.0f, 1500.0f);
    // The slower attack turns the noise into a swish instead of a tick. The ping enters at 0.05,
    // before the swish ends at 0.07.
    swish.attack = 0.01f;
    return Render("cardReveal", 0.16,
                  {
                      {0.0, swish}, {0.05, Tone(Wave::Sine, Note(88.0f), 0.0f, 0.11, 0.04f, 0.6f)},  // E6
                  });
}

std::shared_ptr<const AudioClip> MakeEquip() {
    // A low metal clunk and a latch click: something heavy is strapped on.
    return Render("equip", 0.25,
                  {
                      {0.0, Tone(Wave::Triangle, 180.0f, 90.0f, 0.18, 0.05f, 0.9f)},
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.06, 0.015f, 0.5f), 3500.0f, 400.0f)},
                      {0.12, Tone(Wave::Square, 2400.0f, 1800.0f, 0.03, 0.006f, 0.35f)},
                      {0.14, Tone(Wave::Sine, 1200.0f, 0.0f, 0.1, 0.03f, 0.3f)},
                  });
}

// A falling sine with a 0.02 s touch of low-passed noise, softer than the square-based click.
std::shared_ptr<const AudioClip> MakeTab() {
    return Render("tab", 0.06,
                  {
                      {0.0, Tone(Wave::Sine, 900.0f, 600.0f, 0.06, 0.015f, 0.7f)},
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.02, 0.005f, 0.3f), 3000.0f, 0.0f)},
                  });
}

// The upper note enters at 0.05 and lasts longer, so it is the one left ringing once the lower one
// stops at 0.2.
std::shared_ptr<const AudioClip> MakeDiamond() {
    // Two high sines a fifth apart with a shimmer: glassier than the coin's square chime.
    return Render("diamond", 0.3,
                  {
                      {0.0, Tone(Wave::Sine, Note(93.0f), 0.0f, 0.2, 0.06f, 0.6f)},     // A6
                      {0.05, Tone(Wave::Sine, Note(100.0f), 0.0f, 0.25, 0.08f, 0.5f)},  // E7
                      {0.0, Filtered(Tone(Wave::Noise, 1.0f, 0.0f, 0.1, 0.03f, 0.15f), 0.0f, 8000.0f)},
                  });
}

}  // namespace

// Function-local statics: generated once, on first use, thread-safely.
std::shared_ptr<const AudioClip> GameSounds::Click() {
    // The static holds a reference of its own, so the clip stays alive after callers drop theirs.
    // A thread that calls during the first render waits for it to finish.
    static const auto c = MakeClick();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Shot() {
    static const auto c = MakeShot();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Hit() {
    static const auto c = MakeHit();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Explosion() {
    static const auto c = MakeExplosion();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Coin() {
    static const auto c = MakeCoin();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Pickup() {
    static const auto c = MakePickup();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::LevelUp() {
    static const auto c = MakeLevelUp();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Failure() {
    static const auto c = MakeFailure();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Refused() {
    static const auto c = MakeRefused();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Purchase() {
    static const auto c = MakePurchase();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::CardReveal() {
    static const auto c = MakeCardReveal();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Equip() {
    static const auto c = MakeEquip();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Tab() {
    static const auto c = MakeTab();
    return c;
}
std::shared_ptr<const AudioClip> GameSounds::Diamond() {
    static const auto c = MakeDiamond();
    return c;
}

// Hands over the getters themselves without calling them here. The flag makes repeated calls do
// nothing. For the effects, the names match those given to Render, so keep the two in step when
// renaming.
void GameSounds::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    using Maker = std::shared_ptr<const AudioClip> (*)();
    const std::pair<const char*, Maker> clips[] = {
        {"click", &Click},
        {"shot", &Shot},
        {"hit", &Hit},
        {"explosion", &Explosion},
        {"coin", &Coin},
        {"pickup", &Pickup},
        {"levelUp", &LevelUp},
        {"failure", &Failure},
        {"refused", &Refused},
        {"purchase", &Purchase},
        {"cardReveal", &CardReveal},
        {"equip", &Equip},
        {"tab", &Tab},
        {"diamond", &Diamond},
        {"musicArmory", &MusicArmory},
        {"musicFloor", &MusicFloor},
        {"musicRide", &MusicRide},
    };
    for (const auto& [name, make] : clips) engine::AudioClipLibrary::Register(name, make);
}

// The returned pointers can be dropped, since each effect's getter keeps its clip. A new sound
// needs a row in Register's table and a call here; without the call, an effect is rendered at its
// first use, in the middle of play.
void GameSounds::WarmUp() {
    Click();
    Shot();
    Hit();
    Explosion();
    Coin();
    Pickup();
    LevelUp();
    Failure();
    Refused();
    Purchase();
    CardReveal();
    Equip();
    Tab();
    Diamond();
    MusicArmory();
    MusicFloor();
    MusicRide();
}

}  // namespace game::scenes
