/*
 * Maps names to clips in a static list that Register fills and Get reads. An entry starts with
 * just its maker; the first Get or WarmUp stores the resulting clip, and later calls share it.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    AudioClipLibrary::Maker make;
    std::shared_ptr<const AudioClip> clip;  // made on first use
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Linear search for an exact name. The pointer goes stale when Register grows the vector, so use
// it at once and don't store it.
Entry* Find(std::string_view name) {
    for (Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

bool AudioClipLibrary::Register(std::string name, Maker make) {
    if (!make || Find(name)) {
        Log::Warning("AudioClipLibrary: clip '" + name + "' is already registered or has no maker; keeping the first");
        return false;
    }
    Entries().push_back({std::move(name), std::move(make), nullptr});
    return true;
}

bool AudioClipLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
    Entry* e = Find(name);
    if (!e) {
        // Remembers the unknown names already reported, so a sound requested each frame warns only
        // the first time.
        static std::vector<std::string> warned;
        if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
            warned.emplace_back(name);
            Log::Warning("AudioClipLibrary: unknown clip '" + std::string(name) + "'; nothing plays");
        }
        return nullptr;
    }
    // A maker that returns nullptr leaves the entry unmade, so the next Get calls it again.
    if (!e->clip) e->clip = e->make();
    return e->clip;
}

void AudioClipLibrary::WarmUp() {
    for (Entry& e : Entries())
        if (!e.clip) e.clip = e.make();
}

}  // namespace engine
