#pragma once

#include <memory>
#include <stack>
#include <vector>

namespace Game {

/// "Null or empty" for the shared lists and stacks that components hold.
struct ListExt {
    template <class T>
    [[nodiscard]] static bool TavIsNullOrEmpty(const std::shared_ptr<std::vector<T>>& list) noexcept {
        return !list || list->empty();
    }
    template <class T>
    [[nodiscard]] static bool TavIsNullOrEmpty(const std::shared_ptr<std::stack<T>>& stack) noexcept {
        return !stack || stack->empty();
    }
};

}  // namespace Game
