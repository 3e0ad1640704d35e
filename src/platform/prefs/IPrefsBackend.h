#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A persistent key-value store of 32-bit ints, 32-bit floats and strings. Each key holds one
// value of one kind; a set replaces the value and its kind. A get of an absent key, or of a key
// that holds another kind, returns the caller's default. Implementations never throw.
class IPrefsBackend {
public:
    virtual ~IPrefsBackend() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write since the last call durable as one unit. Called once per frame.
    virtual void EndFrame() = 0;
    // Same as EndFrame, for shutdown; the store stays usable afterwards.
    virtual void Flush() = 0;

    // Why progress is not being saved right now, in words for the player ("" while it is): the
    // store could only be read, or commits are failing and being retried.
    virtual std::string SaveProblem() const { return {}; }
    // Asks for a backup copy at the next end of frame (a disk store keeps one; others ignore it).
    virtual void RequestBackup() {}
};

}  // namespace engine
