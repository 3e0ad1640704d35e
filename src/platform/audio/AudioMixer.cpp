/*
 * Plays clips through a fixed table of voices and sums them into a stereo buffer. Play claims a
 * slot and returns an id made of the slot index and its generation; later calls go through Find,
 * which rejects ids whose voice has ended. Time moves in one of two ways: Mix renders samples and
 * moves voices as it goes, while Advance moves them without sound. The public methods take mutex_
 * before touching voices, and the private helpers Find, Free, TakeFreeVoice, MoveVoice and
 * MixVoice rely on their caller holding it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Clamps a caller's value into [lo, hi]; a NaN or infinity logs and falls back to `fallback`.
float Sanitize(float value, float lo, float hi, float fallback, const char* what) {
    // Tested before the clamp because std::clamp would let a NaN through: both of its comparisons
    // would be false.
    if (!std::isfinite(value)) {
        Log::Warning(std::string("AudioMixer: non-finite ") + what + "; using " + std::to_string(fallback));
        return fallback;
    }
    return std::clamp(value, lo, hi);
}

float SanitizeVolume(float volume) { return Sanitize(volume, 0.0f, 1.0f, 1.0f, "volume"); }

// The lower bound of 0 matters: MoveVoice checks only the end of the clip, so a position must
// never move backwards. At pitch 0 a voice stays active and holds its place.
float SanitizePitch(float pitch) { return Sanitize(pitch, 0.0f, AudioMixer::kMaxPitch, 1.0f, "pitch"); }

}  // namespace

VoiceId AudioMixer::Play(const AudioClip* clip, float volume, float pitch, bool loop) {
    // Refusing empty clips here guarantees that playing voices have a length above zero, which the
    // wrap in MoveVoice divides by.
    if (clip == nullptr || clip->empty()) {
        Log::Warning(clip == nullptr ? std::string("AudioMixer::Play: no clip")
                                     : "AudioMixer::Play: clip '" + clip->name() + "' is empty");
        return {};
    }
    volume = SanitizeVolume(volume);
    pitch = SanitizePitch(pitch);
    clip->Prepare();  // a deferred clip starts synthesising; its voice waits silently meanwhile

    bool stole = false;
    bool refused = false;
    bool logExhaustion = false;
    VoiceId id;
    {
        std::lock_guard lock(mutex_);
        const int index = TakeFreeVoice(stole, refused);
        if ((stole || refused) && !exhaustionLogged_) {
            exhaustionLogged_ = true;
            logExhaustion = true;
        }
        if (index >= 0) {
            Voice& v = voices_[static_cast<std::size_t>(index)];
            v.clip = clip;
            v.position = 0.0;
            v.volume = volume;
            v.pitch = pitch;
            v.loop = loop;
            v.paused = false;
            v.active = true;
            // Serials rise with each start, which lets TakeFreeVoice compare the ages of voices.
            v.startSerial = nextSerial_++;
            // Free changed the generation when the slot was last released, so ids from its earlier
            // voices no longer match.
            id = VoiceId{static_cast<std::uint32_t>(index), v.generation};
        }
    }
    // Decided under the lock but logged after it is released, so building and writing the message
    // doesn't hold up mixing.
    if (logExhaustion) {
        Log::Warning(std::string("AudioMixer: all ") + std::to_string(kMaxVoices) + " voices busy; " +
                     (refused ? "every voice loops, so '" + clip->name() + "' was not started"
                              : std::string("the oldest one-shot voice was stolen")) +
                     " (logged once)");
    }
    return id;
}

// Caller holds mutex_. Returns a free slot, else steals the oldest non-looping voice; -1 when
// every voice loops.
int AudioMixer::TakeFreeVoice(bool& stole, bool& refused) {
    int oldest = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (!v.active) {
            return i;
        }
        // With serials 7 (looping), 9 and 8 in a full table, the voice with 8 is chosen. Paused
        // one-shots are candidates too.
        if (!v.loop && (oldest < 0 || v.startSerial < voices_[static_cast<std::size_t>(oldest)].startSerial)) {
            oldest = i;
        }
    }
    if (oldest < 0) {
        refused = true;
        return -1;
    }
    // Freeing before reuse changes the generation, so whoever started the stolen voice sees it as
    // finished and can't control its successor.
    Free(voices_[static_cast<std::size_t>(oldest)]);
    ++stolenVoices_;
    stole = true;
    return oldest;
}

void AudioMixer::Free(Voice& voice) {
    voice.active = false;
    voice.clip = nullptr;
    // Skip 0 on wrap-around: generation 0 marks an invalid id.
    voice.generation = voice.generation == UINT32_MAX ? 1 : voice.generation + 1;
}

// Returns nullptr for an invalid, finished or stolen id, which turns the setters and Stop into
// no-ops. Use the pointer only while the lock is held.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (!id.valid() || id.index >= static_cast<std::uint32_t>(kMaxVoices)) {
        return nullptr;
    }
    Voice& v = voices_[id.index];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

// The cast is sound because the non-const overload modifies nothing.
const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Stop(VoiceId id) {
    // Mix holds the same lock for its whole pass, so once Stop returns no voice with this id reads
    // the clip any more, and its owner may release it.
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        Free(*v);
    }
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active) {
            Free(v);
        }
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v != nullptr && v->paused;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    // Cleaned up before locking, since a bad value writes to the log.
    volume = SanitizeVolume(volume);
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->volume = volume;
    }
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    pitch = SanitizePitch(pitch);
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->pitch = pitch;
    }
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        // Takes effect at the clip's next end: switching it off lets the current pass play out.
        v->loop = loop;
    }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->paused = paused;
    }
}

double AudioMixer::PlaybackTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    // Position counts clip frames, so this is time within the clip, not time elapsed: frame 22050
    // at 44100 Hz is 0.5 s at any pitch. It starts over when a loop wraps.
    return v == nullptr ? 0.0 : v->position / v->clip->sampleRate();
}

void AudioMixer::SetMasterVolume(float volume) {
    volume = Sanitize(volume, 0.0f, 1.0f, 1.0f, "master volume");
    std::lock_guard lock(mutex_);
    masterVolume_ = volume;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

int AudioMixer::ActiveVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

int AudioMixer::stolenVoiceCount() const {
    std::lock_guard lock(mutex_);
    return stolenVoices_;
}

// Leaves samples up to the knee unchanged and bends louder ones towards 1. Infinity comes out as
// full scale with its sign, since tanh reaches 1 there; NaN becomes silence.
float AudioMixer::SoftClip(float sample) {
    if (std::isnan(sample)) {
        return 0.0f;
    }
    const float magnitude = std::fabs(sample);
    if (magnitude <= kSoftKnee) {
        return sample;
    }
    // tanh keeps slope 1 at the knee, so there is no kink where limiting begins.
    constexpr float range = 1.0f - kSoftKnee;
    const float bent = kSoftKnee + range * std::tanh((magnitude - kSoftKnee) / range);
    return std::copysign(bent, sample);
}

// Returns false when a one-shot has run out; its position is then past the end, so the caller must
// free the voice before anything reads from it.
bool AudioMixer::MoveVoice(Voice& voice, double frames) {
    const double length = voice.clip->frameCount();
    voice.position += frames;
    if (voice.position < length) {
        return true;
    }
    if (!voice.loop) {
        return false;
    }
    // Keeps the overshoot so loops stay in time: in a 100-frame clip, 98 + 5 = 103 wraps to 3. The
    // remainder also handles a step longer than the whole clip, such as 250 to 50.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames, int outputRate) {
    const AudioClip& clip = *voice.clip;
    const std::span<const float> samples = clip.readySamples();
    if (samples.empty()) return;  // still being synthesised: the voice holds its place
    const float* s = samples.data();
    const int n = clip.frameCount();
    const int right = clip.channels() - 1;  // mono clips feed both sides from channel 0
    const int stride = clip.channels();
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves 0.5. The
    // cast prevents integer division, which would give 0 here.
    const double step = static_cast<double>(clip.sampleRate()) / outputRate * voice.pitch;
    const float gain = voice.volume;
    for (int i = 0; i < frames; ++i) {
        const int i0 = static_cast<int>(voice.position);
        // Fraction between two neighbouring frames: position 10.25 reads frames 10 and 11 with t =
        // 0.25, so values 0.4 and 0.8 give 0.5.
        const float t = static_cast<float>(voice.position - i0);
        // Looping clips interpolate across the seam into frame 0; one-shots fade to silence.
        const int i1 = i0 + 1 < n ? i0 + 1 : (voice.loop ? 0 : -1);
        const float l0 = s[i0 * stride];
        const float r0 = s[i0 * stride + right];
        const float l1 = i1 >= 0 ? s[i1 * stride] : 0.0f;
        const float r1 = i1 >= 0 ? s[i1 * stride + right] : 0.0f;
        // Adds to what earlier voices wrote, which is why Mix clears the buffer first.
        out[2 * i] += (l0 + (l1 - l0) * t) * gain;
        out[2 * i + 1] += (r0 + (r1 - r0) * t) * gain;
        // A one-shot may end in the middle of the buffer; the remaining frames keep just the other
        // voices.
        if (!MoveVoice(voice, step)) {
            Free(voice);
            return;
        }
    }
}

void AudioMixer::Mix(float* stereoInterleaved, int frames, int outputRate) {
    if (stereoInterleaved == nullptr || frames <= 0) {
        return;
    }
    // Cleared before the rate check, so a bad output rate yields silence and not the buffer's old
    // contents.
    std::fill(stereoInterleaved, stereoInterleaved + 2 * static_cast<std::size_t>(frames), 0.0f);
    if (outputRate <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && !v.paused) {
            MixVoice(v, stereoInterleaved, frames, outputRate);
        }
    }
    // Applied to the sum and ahead of SoftClip, so a lower master volume also means less limiting.
    const float master = masterVolume_;
    for (int i = 0; i < 2 * frames; ++i) {
        stereoInterleaved[i] = SoftClip(stereoInterleaved[i] * master);
    }
}

void AudioMixer::Advance(double seconds) {
    // Written as a negated comparison so that NaN is caught along with negative steps.
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        Log::Warning("AudioMixer::Advance: bad time step " + std::to_string(seconds) + " s ignored");
        return;
    }
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Half a second of a 44100 Hz clip at pitch 2 moves 44100 frames. Unlike MixVoice this
        // needs no samples, so a deferred clip keeps time before it is synthesised.
        if (v.active && !v.paused && !MoveVoice(v, seconds * v.clip->sampleRate() * v.pitch)) {
            Free(v);
        }
    }
}

}  // namespace engine
