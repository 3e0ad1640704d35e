#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// Named clips the game registers at start-up, so that code in any layer plays a sound by name
// (AudioClipLibrary::Get("shot")) without knowing where it comes from. Each clip is made by its
// maker on first use (or in WarmUp) and shared afterwards. Main thread only.
class AudioClipLibrary {
public:
    using Maker = std::function<std::shared_ptr<const AudioClip>()>;

    // Adds `name`; call at start-up. A taken name or an empty maker is refused with a warning.
    static bool Register(std::string name, Maker make);
    static bool Has(std::string_view name);
    // The clip, made now if it was not yet; an unknown name logs a warning once and yields
    // nullptr. Allocates only on a clip's first use.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Makes every registered clip now, so play never pays for synthesis.
    static void WarmUp();
};

}  // namespace engine
