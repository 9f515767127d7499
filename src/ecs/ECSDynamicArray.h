#pragma once
// ECSDynamicArray<T>: the framework's doubling array of value records.
//
// Items live by value in one contiguous block. There is no remove or clear: users lower `numberOfItems` themselves
// (swap the last item into a hole, pop, or set it to 0). Slots keep whatever was last written into them; the array
// never clears a slot, neither in Add nor when the count is lowered.
//
// Invalidation: an Add that grows the storage moves every item, so references from Item() or Add() of the same array
// must not be used after a later Add. References into other arrays are unaffected.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tavro::Ecs {

template <class T>
class ECSDynamicArray {
public:
    /// Makes `initSize` default-valued slots with a count of 0; `initSize` below 1 could never grow and is rejected
    /// with std::invalid_argument.
    explicit ECSDynamicArray(int initSize) {
        if (initSize < 1)
            throw std::invalid_argument("ECSDynamicArray needs an initial size of at least 1, got " +
                                        std::to_string(initSize));
        items_.resize(static_cast<std::size_t>(initSize));
    }

    /// Slot `i` for reading and writing; bounded by the capacity, not by the count. Outside 0..capacity-1 it throws
    /// std::out_of_range. Valid until the next Add on this array.
    [[nodiscard]] T& Item(int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) [[unlikely]]
            ThrowOutOfRange(i);
        return items_[static_cast<std::size_t>(i)];
    }
    [[nodiscard]] const T& Item(int i) const { return const_cast<ECSDynamicArray*>(this)->Item(i); }

    /// Appends one slot (doubling the storage when full) and returns it as last written: never cleared.
    /// Valid until the next Add on this array.
    T& Add() {
        if (static_cast<std::size_t>(numberOfItems) >= items_.size()) Grow();
        return items_[static_cast<std::size_t>(numberOfItems++)];
    }

    [[nodiscard]] int Capacity() const noexcept { return static_cast<int>(items_.size()); }

    /// Unchecked access to the block for hot loops; valid until the next Add.
    [[nodiscard]] T* Data() noexcept { return items_.data(); }
    [[nodiscard]] const T* Data() const noexcept { return items_.data(); }

    /// Slots in use, counted from 0. Users lower or zero it directly; it must stay within 0..capacity.
    int numberOfItems = 0;

private:
    [[noreturn]] void ThrowOutOfRange(int i) const {
        throw std::out_of_range("ECSDynamicArray index " + std::to_string(i) + " outside capacity " +
                                std::to_string(items_.size()));
    }
    void Grow() {
        std::vector<T> grown(items_.size() * 2);
        for (std::size_t i = 0; i < items_.size(); ++i) grown[i] = std::move(items_[i]);
        items_.swap(grown);
    }

    std::vector<T> items_;
};

}  // namespace Tavro::Ecs
