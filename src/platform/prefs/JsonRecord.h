#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

// Declares a plain record's JSON form: its members, written in the order listed (declaration
// order, by convention), as one JSON object. Use at namespace scope, in the record's namespace:
//
//     struct SaveUnit { int id = 0; int count = 0; int level = 0; };
//     SHAFTFIRE_JSON_RECORD(SaveUnit, id, count, level)
//
// Unlike the library's own macro, this one works for ordered_json, which keeps member order.
// Reading a record requires every listed member to be present and of a fitting type.
#define SHAFTFIRE_JSON_RECORD(Type, ...)                                           \
    template <typename BasicJsonType>                                              \
    void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))   \
    }                                                                              \
    template <typename BasicJsonType>                                              \
    void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__)) \
    }

namespace engine {

// The record serialiser: a record to compact JSON (no spaces or line breaks) and back. Member
// order is kept as declared, because the saved texts are compared and diffed as text.
class JsonRecord {
public:
    template <typename T>
    static std::string ToJson(const T& record) {
        nlohmann::ordered_json j = record;
        // Replace invalid UTF-8 instead of throwing: a record with a broken string still saves.
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // Parses `text` into `out`. On a syntax error, a missing member or a wrong type, returns false,
    // leaves `out` unchanged and, if `error` is given, stores a one-line description there.
    // Never throws.
    template <typename T>
    static bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
        auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) {
            if (error) *error = "not valid JSON";
            return false;
        }
        try {
            T parsed = j.template get<T>();
            out = std::move(parsed);
            return true;
        } catch (const nlohmann::ordered_json::exception& e) {
            if (error) *error = e.what();
            return false;
        }
    }
};

}  // namespace engine
