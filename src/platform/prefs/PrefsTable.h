#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// The typed values of the preference store, keyed by string. Shared by the memory backend (as its
// whole state) and the SQLite backend (as its read cache). Lookups by string_view do not allocate;
// only the first write of a new key (or a longer string) does.
class PrefsTable {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // Each setter returns true when the stored value or its kind changed, so a write-through
    // store can skip rewriting a value that is already there.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // True when the key was present.
    bool Erase(std::string_view key);
    void Clear() { values.clear(); }

    std::size_t Size() const { return values.size(); }
    // Sorted, for tests and tools; allocates.
    std::vector<std::string> Keys() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    Value* FindMutable(std::string_view key);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
};

}  // namespace engine
