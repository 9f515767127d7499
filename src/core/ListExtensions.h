#pragma once
// ListExtensions: small list helpers.

#include <stdexcept>
#include <vector>

namespace Tavro::Core {

class ListExtensions {
public:
    /// The last element; std::out_of_range for an empty list. The reference lives until the list changes.
    template <class T, class A>
    [[nodiscard]] static T& TavLast(std::vector<T, A>& list) {
        if (list.empty()) throw std::out_of_range("TavLast: the list is empty (index -1 of 0).");
        return list.back();
    }
    template <class T, class A>
    [[nodiscard]] static const T& TavLast(const std::vector<T, A>& list) {
        if (list.empty()) throw std::out_of_range("TavLast: the list is empty (index -1 of 0).");
        return list.back();
    }
};

}  // namespace Tavro::Core
