#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// What a reader of a saved value needs when the value turns out damaged: the kind of value a key
// holds, a short quote of it for the log, and a copy kept aside before the game overwrites it.
// Main thread only, like Prefs.
class DamagedValue {
public:
    enum class Kind { Absent, Int, Float, String };

    // Longest quote of a saved text in a log line, in bytes: a damaged value may be megabytes.
    static constexpr std::size_t kExcerptBytes = 40;
    // Suffix of the key under which a damaged value is kept.
    static constexpr std::string_view kAsideSuffix = ".damaged";

    // The kind of value stored under `key`. Asks the store twice per kind with two different
    // defaults (a get returns the default exactly when the key holds another kind), so it works
    // with every backend. Allocates nothing for int and float values.
    static Kind KindOf(std::string_view key);
    static const char* KindName(Kind kind);

    // `text` itself when short, else its first kExcerptBytes bytes (cut at a character boundary)
    // and "...". Control characters are shown as '?', so a line stays one line.
    static std::string Excerpt(std::string_view text);
    // The value under `key` as a short quotable text: "(int) 5", "(float) 2.5", or the excerpt
    // of a string in double quotes.
    static std::string Describe(std::string_view key);

    // Copies the value under `key`, whatever its kind, to key + kAsideSuffix, so that the
    // player's data survives the game's next write of `key`. Does nothing when the key is absent
    // or the copy already holds the same value. Returns the name of the copy's key.
    static std::string KeepAside(std::string_view key);
};

}  // namespace engine
