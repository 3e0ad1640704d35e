#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Lets maps keyed by std::string be searched with a string_view without allocating
// (pair with std::equal_to<>).
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace engine
