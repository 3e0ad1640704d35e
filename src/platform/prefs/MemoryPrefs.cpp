/*
 * Forwards the value calls to one PrefsTable, so the kind check and the fallback to the default on
 * a missing key happen there. The setters and DeleteKey drop the table's answer on whether
 * anything changed, because no file has to be brought up to date here.
 */
#include "platform/prefs/MemoryPrefs.h"

namespace engine {

std::int32_t MemoryPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return values.GetInt(key, defaultValue);
}
void MemoryPrefs::SetInt(std::string_view key, std::int32_t value) { values.SetInt(key, value); }

float MemoryPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return values.GetFloat(key, defaultValue);
}
void MemoryPrefs::SetFloat(std::string_view key, float value) { values.SetFloat(key, value); }

std::string MemoryPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return values.GetString(key, defaultValue);
}
void MemoryPrefs::SetString(std::string_view key, std::string_view value) { values.SetString(key, value); }

bool MemoryPrefs::HasKey(std::string_view key) const { return values.Contains(key); }
void MemoryPrefs::DeleteKey(std::string_view key) { values.Erase(key); }
void MemoryPrefs::DeleteAll() { values.Clear(); }

}  // namespace engine
