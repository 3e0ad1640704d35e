#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Tavik::Helpers {

// A fixed-length array authored in scene data (for example one row of a table per card rarity).
// Never saved to the preference store. The array is created once by the length constructor and
// never replaced, so the conversion hands out a reference to the wrapper's own array; it stays
// valid as long as the wrapper.
template <typename T>
class SerializedArray {
public:
    std::vector<T> array;

    SerializedArray() = default;
    // `length` value-initialised elements (zero for numbers); a negative length gives none.
    explicit SerializedArray(int length) : array(length > 0 ? static_cast<std::size_t>(length) : 0) {}

    int Length() const { return static_cast<int>(array.size()); }

    // An index outside 0..Length()-1 is a caller bug: logged, and lands on a scratch element.
    T& operator[](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < array.size()) return array[static_cast<std::size_t>(index)];
        engine::Log::Error("SerializedArray: index " + std::to_string(index) + " is outside 0.." +
                           std::to_string(Length() - 1));
        static T scratch{};
        scratch = T{};
        return scratch;
    }
    const T& operator[](int index) const { return const_cast<SerializedArray&>(*this)[index]; }

    operator std::vector<T>&() { return array; }
    operator const std::vector<T>&() const { return array; }
};

}  // namespace Tavik::Helpers
