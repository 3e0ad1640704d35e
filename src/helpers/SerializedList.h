#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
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
// Main thread only. Loading a text that is not JSON or lacks `list` gives an empty list and a
// warning and leaves the stored text as it is.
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
    void Save(std::string_view keyword) const {
        engine::Prefs::SetString(keyword, engine::JsonRecord::ToJson(*this));
    }

    // Takes the list stored under `keyword` as a new `list`, or a new empty list when the key is
    // absent (the normal first run; nothing is written) or its text cannot be read (warned).
    void Load(std::string_view keyword) { list = Read(keyword).list; }

    static void SaveStatic(const SerializedList& wrapper, std::string_view keyword) { wrapper.Save(keyword); }
    static void LoadStatic(SerializedList& wrapper, std::string_view keyword) { wrapper = Read(keyword); }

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

    static SerializedList Read(std::string_view keyword) {
        SerializedList parsed;
        if (!engine::Prefs::HasKey(keyword)) return parsed;
        std::string error;
        if (!engine::JsonRecord::FromJson(engine::Prefs::GetString(keyword), parsed, &error)) {
            engine::Log::Warning("SerializedList: the saved list '" + std::string(keyword) +
                                 "' cannot be read (" + error + "); using an empty list");
            return SerializedList();
        }
        return parsed;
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

template <typename BasicJsonType, typename T>
void from_json(const BasicJsonType& j, SerializedList<T>& wrapper) {
    auto items = std::make_shared<std::vector<T>>();
    j.at("list").get_to(*items);
    wrapper.list = std::move(items);
}

}  // namespace Tavik::Helpers
