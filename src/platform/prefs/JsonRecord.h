#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A SAX pass over a JSON text that only counts the nesting and stops the parser (returns false)
// as soon as it passes JsonRecord::kMaxDepth; everything else is accepted and dropped.
struct JsonDepthCheck {
    int depth = 0;
    int maxDepth = 0;
    bool tooDeep = false;

    bool Open() {
        tooDeep = ++depth > maxDepth;
        return !tooDeep;
    }
    bool Close() {
        --depth;
        return true;
    }
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(std::int64_t) { return true; }
    bool number_unsigned(std::uint64_t) { return true; }
    bool number_float(double, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(std::vector<std::uint8_t>&) { return true; }
    bool start_object(std::size_t) { return Open(); }
    bool key(std::string&) { return true; }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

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

    // Deepest nesting of arrays and objects a saved text may have. The game's records nest three
    // deep; copying, comparing and printing a value recurse once per level, so a damaged or
    // hostile text of 100,000 '[' must be refused before it is built.
    static constexpr int kMaxDepth = 32;

    // Parses `text`; a discarded value on a syntax error or nesting deeper than kMaxDepth, with a
    // one-line reason in `error` (if given). The depth is checked first by a pass that builds
    // nothing and recurses nowhere. Never throws.
    static nlohmann::ordered_json Parse(std::string_view text, std::string* error = nullptr) {
        JsonDepthCheck depth{0, kMaxDepth, false};
        const bool shallow = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &depth,
                                                               nlohmann::json::input_format_t::json, false);
        if (!shallow && depth.tooDeep) {
            if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
        }
        auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded() && error) *error = "not valid JSON";
        return j;
    }

    // Parses `text` into `out`. On a syntax error, too deep a nesting, a missing member or a wrong
    // type, returns false, leaves `out` unchanged and, if `error` is given, stores a one-line
    // description there. Never throws.
    template <typename T>
    static bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
        auto j = Parse(text, error);
        if (j.is_discarded()) return false;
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
