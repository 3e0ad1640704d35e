#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Tavik::Helpers {

// Index-based edits and draws on a std::vector used as a growable array. An index outside an
// operation's range changes nothing and logs an error: a bad index is a bug in the caller, and
// quietly storing a default element or dropping some other element would hide it.
class ArrayExtensions {
public:
    // Inserts `value` at `index` (0..size; later elements move back one place), or appends it
    // when `index` is -1. Any other index leaves `array` unchanged and logs an error.
    template <typename T>
    static void Add(std::vector<T>& array, std::type_identity_t<T> value, int index = -1) {
        const auto size = static_cast<long long>(array.size());
        if (index == -1) {
            array.push_back(std::move(value));
            return;
        }
        if (index < 0 || index > size) {
            engine::Log::Error(IndexMessage("Add", index, "-1 or 0.." + std::to_string(size)));
            return;
        }
        array.insert(array.begin() + index, std::move(value));
    }

    // Removes the element at `index` (0..size-1; later elements move forward one place). Any other
    // index, including every index on an empty array, leaves `array` unchanged and logs an error.
    template <typename T>
    static void Remove(std::vector<T>& array, int index) {
        const auto size = static_cast<long long>(array.size());
        if (index < 0 || index >= size) {
            engine::Log::Error(IndexMessage("Remove", index, RangeText(size)));
            return;
        }
        array.erase(array.begin() + index);
    }

    // Exchanges two elements; does nothing when either index is outside 0..size-1.
    template <typename T>
    static void Swap(std::vector<T>& array, int from, int to) {
        const auto size = static_cast<long long>(array.size());
        if (from < 0 || to < 0 || from >= size || to >= size) return;
        using std::swap;
        swap(array[static_cast<std::size_t>(from)], array[static_cast<std::size_t>(to)]);
    }

    // A uniformly drawn element with an index in [from, to); `to` = -1 means the size, so the
    // defaults draw from the whole array. Equal bounds give the element at `from`. An empty array
    // gives T{}; bounds outside the array give T{} and log an error. Draws from engine::Random.
    template <typename T>
    static T GetRandomElement(const std::vector<T>& array, int from = 0, int to = -1) {
        if (array.empty()) return T{};
        const auto size = static_cast<long long>(array.size());
        const long long upper = to == -1 ? size : to;
        if (from < 0 || from >= size || upper < from || upper > size) {
            engine::Log::Error("GetRandomElement: bounds [" + std::to_string(from) + ", " + std::to_string(to) +
                               ") do not fit an array of " + std::to_string(size));
            return T{};
        }
        const int index = engine::Random::Range(from, static_cast<int>(upper));
        return array[static_cast<std::size_t>(index)];
    }

    // True for an absent or empty array.
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* array) {
        return array == nullptr || array->empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>& array) {
        return array.empty();
    }

private:
    static std::string RangeText(long long size) {
        return size == 0 ? std::string("none (empty)") : "0.." + std::to_string(size - 1);
    }
    static std::string IndexMessage(const char* operation, int index, const std::string& allowed) {
        return std::string(operation) + ": index " + std::to_string(index) + " is out of range (allowed: " + allowed +
               "); array left unchanged";
    }
};

}  // namespace Tavik::Helpers
