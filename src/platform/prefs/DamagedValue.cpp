/*
 * Works out the kind of a saved value from how the store answers typed reads, then uses it in two
 * ways: Describe turns the value into short text for a log line, and KeepAside copies it to a
 * second key. Both ask KindOf first and then read with the matching getter.
 */
#include "platform/prefs/DamagedValue.h"

#include <cstdint>
#include <cstdio>

#include "platform/prefs/Prefs.h"

namespace engine {

DamagedValue::Kind DamagedValue::KindOf(std::string_view key) {
    if (!Prefs::HasKey(key)) return Kind::Absent;
    // A stored 0 passes the first test but returns 0 instead of the default 1 in the second, so it
    // is still recognised. A value of another kind echoes both defaults and falls through.
    if (Prefs::GetInt(key, 0) != 0 || Prefs::GetInt(key, 1) != 1) return Kind::Int;
    if (Prefs::GetFloat(key, 0.f) != 0.f || Prefs::GetFloat(key, 1.f) != 1.f) return Kind::Float;
    return Kind::String;
}

const char* DamagedValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Absent: return "nothing";
        case Kind::Int: return "an integer";
        case Kind::Float: return "a float";
        case Kind::String: return "a text";
    }
    return "?";
}

std::string DamagedValue::Excerpt(std::string_view text) {
    std::size_t length = text.size();
    const bool cut = length > kExcerptBytes;
    if (cut) {
        // A two-byte character starting at byte 39 would be split here, so the loop below backs up
        // and keeps 39 bytes.
        length = kExcerptBytes;
        // Do not split a UTF-8 sequence: back up over continuation bytes (10xxxxxx).
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::string out(text.substr(0, length));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (cut) out += "...";
    return out;
}

std::string DamagedValue::Describe(std::string_view key) {
    char number[48];
    switch (KindOf(key)) {
        case Kind::Absent: return "nothing";
        case Kind::Int:
            std::snprintf(number, sizeof number, "(int) %d", static_cast<int>(Prefs::GetInt(key, 0)));
            return number;
        case Kind::Float:
            // Nine significant digits are enough to tell any two floats apart.
            std::snprintf(number, sizeof number, "(float) %.9g", static_cast<double>(Prefs::GetFloat(key, 0.f)));
            return number;
        case Kind::String: return "\"" + Excerpt(Prefs::GetString(key, "")) + "\"";
    }
    return "?";
}

std::string DamagedValue::KeepAside(std::string_view key) {
    std::string aside(key);
    aside += kAsideSuffix;
    switch (KindOf(key)) {
        case Kind::Absent: break;
        case Kind::Int: {
            const std::int32_t value = Prefs::GetInt(key, 0);
            // The kind is compared first because a text under the aside key would read as the
            // default 0 and pass for a copy of a stored 0.
            if (KindOf(aside) != Kind::Int || Prefs::GetInt(aside, 0) != value) Prefs::SetInt(aside, value);
            break;
        }
        case Kind::Float: {
            const float value = Prefs::GetFloat(key, 0.f);
            if (KindOf(aside) != Kind::Float || Prefs::GetFloat(aside, 0.f) != value) Prefs::SetFloat(aside, value);
            break;
        }
        case Kind::String: {
            std::string value = Prefs::GetString(key, "");
            if (KindOf(aside) != Kind::String || Prefs::GetString(aside, "") != value) Prefs::SetString(aside, value);
            break;
        }
    }
    return aside;
}

}  // namespace engine
