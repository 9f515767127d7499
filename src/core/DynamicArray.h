#pragma once
// DynamicArray<T>: a growable array of small value records that hands out references to its slots, so per-frame
// code appends a slot and fills it, or changes an item, in place. The backing store and the count are open fields.
//
// Slots at and beyond the count keep whatever they held (a removed value, or T{} after growth): Add() does not
// clear the slot it returns, so callers fill every field of it.
//
// Iteration (the enumerator and the range-for iterators) reads the live count and the live store at each step:
//   - Add, Insert, RemoveAt and Clear during an iteration are allowed; the iteration sees the array as it is at
//     each step (an item added before the step that reaches it is visited) and nothing fails because of them;
//   - references returned by Item/Add/operator* are invalidated by growth (an Add or Insert on a full array).

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Errors.h"

namespace Tavro::Core {

template <class T>
class DynamicArray {
public:
    /// Backing store; its size is the capacity. Open for direct use by per-frame code.
    std::vector<T> items;
    /// Number of items: items[0] .. items[numberOfItems - 1]. 0 <= numberOfItems <= items.size().
    std::int32_t numberOfItems = 0;

    /// Exactly `initSize` slots of T{}; a negative size throws std::overflow_error.
    explicit DynamicArray(std::int32_t initSize) : items(CheckedSize(initSize)) {}

    /// The slot at `i`, checked against the capacity only: a slot between the count and the capacity is stale but
    /// accepted. std::out_of_range outside 0 .. capacity - 1. Valid until the array next grows.
    [[nodiscard]] T& Item(std::int32_t i) { return items[CheckedIndex(i)]; }
    [[nodiscard]] const T& Item(std::int32_t i) const { return items[CheckedIndex(i)]; }
    T& operator[](std::int32_t i) { return Item(i); }
    const T& operator[](std::int32_t i) const { return Item(i); }

    /// Appends a slot and returns it, not cleared. A full array doubles first; a capacity of 0 cannot grow and
    /// throws std::out_of_range, leaving the array unchanged. Valid until the array next grows.
    T& Add() {
        if (static_cast<std::size_t>(numberOfItems) >= items.size()) Grow();
        return items[ToIndex(numberOfItems++)];
    }

    /// Appends a copy of `item`, which may be an item of this array.
    void Add(const T& item) {
        T copy = item;  // growth would free the slot `item` refers to
        Add() = std::move(copy);
    }

    /// Removes item `idx`, keeping the order of the rest. The old last slot keeps its value. An index outside
    /// 0 .. Count - 1 throws std::out_of_range and changes nothing.
    void RemoveAt(std::int32_t idx) {
        if (idx < 0 || idx >= numberOfItems) throw std::out_of_range("Index was out of range.");
        --numberOfItems;
        if (idx >= numberOfItems) return;
        for (std::int32_t i = idx; i < numberOfItems; ++i) Item(i) = Item(i + 1);
    }

    /// Puts `item` (which may be an item of this array) at `index` and moves the items from there up one place;
    /// Insert(Count, item) appends. An index outside 0 .. Count throws std::out_of_range and changes nothing.
    void Insert(std::int32_t index, const T& item) {
        if (index < 0 || index > numberOfItems) throw std::out_of_range("Index must be within the bounds of the List.");
        T copy = item;  // growth or the shift below would change what `item` refers to
        Add();
        for (std::int32_t i = numberOfItems - 1; i > index; --i) Item(i) = Item(i - 1);
        Item(index) = std::move(copy);
    }

    /// First index below the count whose item equals `item`, or -1.
    [[nodiscard]] std::int32_t IndexOf(const T& item) const
        requires std::equality_comparable<T>
    {
        for (std::int32_t i = 0; i < numberOfItems; ++i)
            if (items[ToIndex(i)] == item) return i;
        return -1;
    }

    [[nodiscard]] bool Contains(const T& item) const
        requires std::equality_comparable<T>
    {
        return IndexOf(item) != -1;
    }

    /// Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item)
        requires std::equality_comparable<T>
    {
        std::int32_t idx = IndexOf(item);
        if (idx < 0) return false;
        RemoveAt(idx);
        return true;
    }

    /// Sets the count to 0; the slots keep their values and the capacity stays.
    void Clear() noexcept { numberOfItems = 0; }

    /// Copies the items into `array` from `arrayIndex` on; std::out_of_range when they do not fit.
    void CopyTo(std::span<T> array, std::int32_t arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(numberOfItems) >
                                  array.size())
            throw std::out_of_range("Destination array was not long enough.");
        for (std::int32_t i = 0; i < numberOfItems; ++i) array[ToIndex(arrayIndex + i)] = items[ToIndex(i)];
    }

    [[nodiscard]] std::int32_t Count() const noexcept { return numberOfItems; }
    [[nodiscard]] std::int32_t Capacity() const noexcept { return static_cast<std::int32_t>(items.size()); }
    [[nodiscard]] bool IsReadOnly() const noexcept { return false; }
    [[nodiscard]] std::string ToString() const { return "DynamicArray[" + std::to_string(numberOfItems) + "]"; }

    /// Enumerates by index against the live count: see the iteration rules at the top of this file.
    struct DynamicArrayEnumerator {
        std::int32_t currentIndex = -1;
        DynamicArray* dynamicArray = nullptr;

        /// Throws NullReferenceError after Dispose (or on a default-made enumerator).
        [[nodiscard]] bool MoveNext() {
            ++currentIndex;
            return currentIndex < Array().numberOfItems;
        }
        /// The item at the current index, read through Item (so std::out_of_range before the first MoveNext).
        /// Throws NullReferenceError after Dispose.
        [[nodiscard]] T& Current() const { return Array().Item(currentIndex); }
        void Reset() noexcept { currentIndex = -1; }
        /// Drops the array.
        void Dispose() noexcept {
            currentIndex = -1;
            dynamicArray = nullptr;
        }

    private:
        DynamicArray& Array() const {
            if (!dynamicArray) throw NullReferenceError("The enumerator has no array (it was disposed).");
            return *dynamicArray;
        }
    };

    /// A new enumerator before the first item. It borrows this array, which must outlive it.
    [[nodiscard]] DynamicArrayEnumerator GetEnumerator() noexcept { return {-1, this}; }

    struct Sentinel {};
    /// Range-for iterator with the enumerator's live-count rule; it re-reads the slot on each dereference.
    template <bool IsConst>
    class BasicIterator {
        using Array = std::conditional_t<IsConst, const DynamicArray, DynamicArray>;

    public:
        BasicIterator(Array* array, std::int32_t index) noexcept : array_(array), index_(index) {}
        decltype(auto) operator*() const { return array_->Item(index_); }
        BasicIterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        bool operator==(Sentinel) const noexcept { return index_ >= array_->numberOfItems; }

    private:
        Array* array_;
        std::int32_t index_;
    };
    BasicIterator<false> begin() noexcept { return {this, 0}; }
    BasicIterator<true> begin() const noexcept { return {this, 0}; }
    Sentinel end() const noexcept { return {}; }

private:
    static std::size_t CheckedSize(std::int32_t size) {
        if (size < 0) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
        return static_cast<std::size_t>(size);
    }
    static std::size_t ToIndex(std::int32_t i) noexcept { return static_cast<std::size_t>(i); }
    // Out of line so the common path of Add stays small enough to inline into callers' loops.
    [[gnu::noinline, gnu::cold]] void Grow() {
        if (items.empty()) ThrowIndexOutOfRange();  // doubling 0 gives 0
        items.resize(items.size() * 2);
    }
    std::size_t CheckedIndex(std::int32_t i) const {
        // A negative index wraps to a huge size_t and fails like any index past the capacity.
        if (ToIndex(i) >= items.size()) ThrowIndexOutOfRange();
        return ToIndex(i);
    }
    [[noreturn]] static void ThrowIndexOutOfRange() {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
};

}  // namespace Tavro::Core
