/*
 * Typed access to the map behind the preference stores. Getters look the key up with Find and read
 * the value only if it holds the requested kind; setters overwrite in place through FindMutable
 * and report whether anything changed. SqlitePrefs writes a row only on true, so a wrong false
 * would keep a change out of its file.
 */
#include "platform/prefs/PrefsTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

// The pointer survives inserts of other keys, because unordered_map does not move its elements on
// a rehash; erasing this key or clearing the table ends it.
const PrefsTable::Value* PrefsTable::Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

PrefsTable::Value* PrefsTable::FindMutable(std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Kinds are not converted: after SetFloat("a", 2.f), GetInt("a", 7) returns 7.
std::int32_t PrefsTable::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* v = Find(key);
    const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PrefsTable::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefsTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PrefsTable::SetInt(std::string_view key, std::int32_t value) {
    if (Value* v = FindMutable(key)) {
        // The kind is tested before the value, so int 1 written over float 1 is a change and
        // returns true.
        if (const auto* i = std::get_if<std::int32_t>(v); i && *i == value) return false;
        *v = value;
        return true;
    }
    values.emplace(std::string(key), value);
    return true;
}

bool PrefsTable::SetFloat(std::string_view key, float value) {
    if (Value* v = FindMutable(key)) {
        // Compare bits, not values: NaN must not count as "changed" every time, and -0 differs from 0.
        if (const auto* f = std::get_if<float>(v); f && std::memcmp(f, &value, sizeof value) == 0) return false;
        *v = value;
        return true;
    }
    values.emplace(std::string(key), value);
    return true;
}

bool PrefsTable::SetString(std::string_view key, std::string_view value) {
    if (Value* v = FindMutable(key)) {
        if (auto* s = std::get_if<std::string>(v)) {
            if (*s == value) return false;
            s->assign(value);  // reuses the string's buffer when it is large enough
            return true;
        }
        *v = std::string(value);
        return true;
    }
    values.emplace(std::string(key), std::string(value));
    return true;
}

bool PrefsTable::Erase(std::string_view key) {
    // Erased by iterator, as unordered_map::erase accepts a string_view only from C++23 on.
    auto it = values.find(key);
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}

// The map's order is unspecified, so sorting makes the result repeatable. The keys are copies and
// stay valid if the table changes while a caller walks them.
std::vector<std::string> PrefsTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace engine
