#pragma once

#include <vector>

#include "helpers/ArrayExtensions.h"

namespace Tavik::Helpers {

// List forms of the array helpers; a list is a std::vector here too, so they share one rule.
class ListExtensions {
public:
    // A uniformly drawn element with an index in [from, to); `to` = -1 means the size. Equal
    // bounds give the element at `from`; an empty list gives T{}; bounds outside the list give
    // T{} and log an error.
    template <typename T>
    static T GetRandomElement(const std::vector<T>& list, int from = 0, int to = -1) {
        return ArrayExtensions::GetRandomElement(list, from, to);
    }

    // True for an absent or empty list.
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return ArrayExtensions::IsNullOrEmpty(list);
    }
};

}  // namespace Tavik::Helpers
