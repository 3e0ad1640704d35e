#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/DamagedValue.h"
#include "platform/prefs/JsonRecord.h"
#include "platform/prefs/Prefs.h"

namespace Tavik::Helpers {

// A growable list that is saved to and loaded from the preference store as one JSON text,
// {"list":[...]}, under a key the caller names.
//
// The wrapper never copies its elements: `list` is a shared vector, and both the constructor and
// the conversion hand over that same vector. Load does not clear the vector but drops it and
// takes a new one, so a caller who took the list before Load (by the conversion) still holds the
// old contents. Keep the shared_ptr for that: a plain reference into *list would dangle after
// Load once the wrapper was its last owner. Copies of a wrapper share one list.
//
// Main thread only. Loading a text that is not JSON, nests deeper than JsonRecord::kMaxDepth or
// lacks `list` gives an empty list. An entry
// that does not fit T exactly (1e10, -2.2e45, 4294967297 or 2.9 for an int; a record member of
// the wrong kind) is never converted with a cast: it reads as the caller's `damagedEntry` and the
// other entries keep their places. In both cases the saved text is first copied to
// keyword + ".damaged" (so the next Save cannot destroy it) and one warning names the key.
// A whole number written as a float (3.0) fits and reads as 3.
template <typename T>
class SerializedList {
    // std::vector<bool> hands out proxies, not references; use SerializedList<int> for flags.
    static_assert(!std::is_same_v<T, bool>, "SerializedList<bool> is not supported");

public:
    std::shared_ptr<std::vector<T>> list;

    SerializedList() : list(std::make_shared<std::vector<T>>()) {}
    // Keeps `items` itself (not a copy) as the wrapped list; null counts as a new empty list.
    explicit SerializedList(std::shared_ptr<std::vector<T>> items)
        : list(items ? std::move(items) : std::make_shared<std::vector<T>>()) {}

    int Count() const { return list ? static_cast<int>(list->size()) : 0; }
    void Add(T item) { Items().push_back(std::move(item)); }

    // An index outside 0..Count()-1 is a caller bug: it is logged and lands on a scratch element
    // (reset to T{} each time) rather than throwing out of the frame or touching foreign memory.
    T& operator[](int index) {
        if (InRange(index)) return (*list)[static_cast<std::size_t>(index)];
        return OutOfRange(index, Count());
    }
    const T& operator[](int index) const {
        if (InRange(index)) return (*list)[static_cast<std::size_t>(index)];
        return OutOfRange(index, Count());
    }

    operator std::shared_ptr<std::vector<T>>() const { return list; }

    // Writes {"list":[...]} under `keyword`, replacing any earlier value.
    void Save(std::string_view keyword) const { engine::Prefs::SetString(keyword, engine::JsonRecord::ToJson(*this)); }

    // Takes the list stored under `keyword` as a new `list`, or a new empty list when the key is
    // absent (the normal first run; nothing is written) or its text cannot be read (warned).
    // Entries that do not fit T read as `damagedEntry` (warned).
    void Load(std::string_view keyword, const T& damagedEntry = T{}) { list = Read(keyword, damagedEntry).list; }

    static void SaveStatic(const SerializedList& wrapper, std::string_view keyword) { wrapper.Save(keyword); }
    static void LoadStatic(SerializedList& wrapper, std::string_view keyword, const T& damagedEntry = T{}) {
        wrapper = Read(keyword, damagedEntry);
    }

    // Reads one saved entry into `out` only when it fits T exactly: whole numbers within T's
    // range (a float that is a whole number counts), and a record whose members read back the
    // same. Never throws and never casts a number that does not fit; `out` is unchanged on false.
    // `converted` (if given) is set when a whole-number float had to be turned into an integer.
    template <typename Json>
    static bool ReadEntry(const Json& entry, T& out, bool* converted = nullptr) {
        Json exact = entry;
        bool floats = false;
        if (!WholeNumbersAsIntegers(exact, Shape<Json>(), floats)) return false;
        if (converted) *converted = floats;
        try {
            T parsed = exact.template get<T>();
            // Written back, the entry must give the numbers it was read from: this catches
            // narrowing (4294967297 into an int reads 1) that the library does silently.
            const Json back = parsed;
            if (!ReadsBackAs(back, exact)) return false;
            out = std::move(parsed);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    std::vector<T>& Items() {
        if (!list) list = std::make_shared<std::vector<T>>();
        return *list;
    }

    bool InRange(int index) const { return index >= 0 && index < Count(); }

    static T& OutOfRange(int index, int count) {
        engine::Log::Error("SerializedList: index " + std::to_string(index) + " is outside 0.." +
                           std::to_string(count - 1));
        static T scratch{};
        scratch = T{};
        return scratch;
    }

    // The JSON form of a default T: tells which places of an entry hold integers.
    template <typename Json>
    static const Json& Shape() {
        static const Json shape = T{};
        return shape;
    }

    // Turns every float in `j` that sits where `shape` holds an integer into that integer when
    // it is a whole number within int64; false when one is not (the cast would be undefined).
    template <typename Json>
    static bool WholeNumbersAsIntegers(Json& j, const Json& shape, bool& converted) {
        if (shape.is_number_integer() && j.is_number_float()) {
            const double v = j.template get<double>();
            // 2^63 is exact as a double; the range check keeps the cast defined.
            if (!std::isfinite(v) || v != std::trunc(v) || v < -9223372036854775808.0 || v >= 9223372036854775808.0)
                return false;
            j = static_cast<std::int64_t>(v);
            converted = true;
            return true;
        }
        if (shape.is_object() && j.is_object()) {
            for (auto it = shape.begin(); it != shape.end(); ++it) {
                auto member = j.find(it.key());
                if (member != j.end() && !WholeNumbersAsIntegers(*member, it.value(), converted)) return false;
            }
        }
        return true;
    }

    // True when `back` (an entry written from T) matches `read` in every member T writes.
    // Extra members in `read` are allowed: a newer build may save more.
    template <typename Json>
    static bool ReadsBackAs(const Json& back, const Json& read) {
        // The library compares an unsigned with a signed number after a cast, so that
        // 18446744073709551615 would equal -1; compare the values themselves.
        if (back.is_number_integer() && read.is_number_integer() &&
            back.is_number_unsigned() != read.is_number_unsigned()) {
            const Json& signedOne = back.is_number_unsigned() ? read : back;
            const Json& unsignedOne = back.is_number_unsigned() ? back : read;
            const std::int64_t s = signedOne.template get<std::int64_t>();
            return s >= 0 && static_cast<std::uint64_t>(s) == unsignedOne.template get<std::uint64_t>();
        }
        if (!back.is_object()) return back == read;
        if (!read.is_object()) return false;
        for (auto it = back.begin(); it != back.end(); ++it) {
            auto member = read.find(it.key());
            if (member == read.end() || !ReadsBackAs(it.value(), *member)) return false;
        }
        return true;
    }

    static SerializedList Read(std::string_view keyword, const T& damagedEntry) {
        using engine::DamagedValue;
        SerializedList parsed;
        const DamagedValue::Kind kind = DamagedValue::KindOf(keyword);
        if (kind == DamagedValue::Kind::Absent) return parsed;
        if (kind != DamagedValue::Kind::String) {
            WarnDamaged(keyword, "holds " + DamagedValue::Describe(keyword) + ", not a list", "using an empty list");
            return parsed;
        }
        const std::string text = engine::Prefs::GetString(keyword);
        std::string error;
        const auto j = engine::JsonRecord::Parse(text, &error);
        const nlohmann::ordered_json* items = nullptr;
        if (!j.is_discarded() && j.is_object()) {
            auto found = j.find("list");
            if (found != j.end() && found->is_array()) items = &*found;
        }
        if (!items) {
            const std::string why = j.is_discarded() && error != "not valid JSON" ? ", " + error : "";
            WarnDamaged(keyword,
                        "cannot be read (\"" + DamagedValue::Excerpt(text) + "\" is not {\"list\":[...]}" + why + ")",
                        "using an empty list");
            return parsed;
        }
        std::vector<T>& out = parsed.Items();
        out.reserve(items->size());
        int rejected = 0;
        int converted = 0;
        std::string firstRejected;
        for (const auto& entry : *items) {
            T value{};
            bool floats = false;
            if (ReadEntry(entry, value, &floats)) {
                converted += floats ? 1 : 0;
                out.push_back(std::move(value));
                continue;
            }
            if (rejected++ == 0)
                firstRejected =
                    "entry " + std::to_string(out.size()) + ": " +
                    DamagedValue::Excerpt(entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            out.push_back(damagedEntry);
        }
        if (rejected > 0)
            WarnDamaged(keyword,
                        "has " + std::to_string(rejected) + " entr" + (rejected == 1 ? "y" : "ies") +
                            " that do not fit (first " + firstRejected + ")",
                        "they read as the empty entry, the others are kept");
        else if (converted > 0)
            engine::Log::Warning("SerializedList: the saved list '" + std::string(keyword) + "' has " +
                                 std::to_string(converted) + " whole number(s) written as floats; read as integers");
        return parsed;
    }

    static void WarnDamaged(std::string_view keyword, const std::string& problem, std::string_view outcome) {
        const std::string aside = engine::DamagedValue::KeepAside(keyword);
        engine::Log::Warning("SerializedList: the saved list '" + std::string(keyword) + "' " + problem + "; " +
                             std::string(outcome) + " (the saved value is kept as '" + aside + "')");
    }
};

template <typename BasicJsonType, typename T>
void to_json(BasicJsonType& j, const SerializedList<T>& wrapper) {
    j = BasicJsonType::object();
    if (wrapper.list)
        j["list"] = *wrapper.list;
    else
        j["list"] = BasicJsonType::array();
}

// Strict, like Load: an entry that does not fit T fails the whole read (the library's own
// conversion would cast 1e10 into an int, which is undefined, or narrow 4294967297 to 1).
template <typename BasicJsonType, typename T>
void from_json(const BasicJsonType& j, SerializedList<T>& wrapper) {
    const BasicJsonType& items = j.at("list");
    if (!items.is_array()) throw BasicJsonType::type_error::create(302, "the member list is not an array", &items);
    auto out = std::make_shared<std::vector<T>>();
    out->reserve(items.size());
    for (const auto& entry : items) {
        T value{};
        if (!SerializedList<T>::ReadEntry(entry, value))
            throw BasicJsonType::other_error::create(501, "a list entry does not fit its element type", &entry);
        out->push_back(std::move(value));
    }
    wrapper.list = std::move(out);
}

}  // namespace Tavik::Helpers
