#pragma once
// PriorityQueue<TElement, TPriority>: a min-priority queue of (element, priority) pairs kept as a 4-ary heap in
// one growable array, with a read-only view of the stored pairs in storage (heap) order.
//
// Equal priorities leave in no fixed order: a pair moves up only past strictly greater priorities and down only
// below strictly smaller ones (A, B, C of one priority dequeue as A, C, B).
//
// Iteration: the view's enumerator reads the live queue. Enqueue, Dequeue and Clear during an enumeration are
// detected: the next MoveNext or Reset throws InvalidOperationError. Nothing else may change the queue.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Errors.h"

namespace Tavro::Core {

template <class TElement, class TPriority>
class PriorityQueue {
public:
    struct Node {
        TElement Element{};
        TPriority Priority{};
        bool operator==(const Node&) const = default;
    };

    class UnorderedItemsCollection;

    PriorityQueue() = default;
    // The view keeps a pointer back to its queue, so the queue stays where it was made.
    PriorityQueue(const PriorityQueue&) = delete;
    PriorityQueue& operator=(const PriorityQueue&) = delete;

    [[nodiscard]] std::int32_t Count() const noexcept { return _size; }

    /// Slots in the backing array; it grows 0, 4, 8, 16, 32, ... and never shrinks.
    [[nodiscard]] std::int32_t Capacity() const noexcept { return static_cast<std::int32_t>(_nodes.size()); }

    /// The view of the stored pairs; made on the first call, the same object afterwards. Lives as long as the queue.
    [[nodiscard]] UnorderedItemsCollection& UnorderedItems() {
        if (!_unorderedItems) _unorderedItems = std::make_unique<UnorderedItemsCollection>(*this);
        return *_unorderedItems;
    }

    void Enqueue(TElement element, TPriority priority) {
        std::int32_t currentSize = _size;
        ++_version;
        if (currentSize == Capacity()) Grow(static_cast<std::size_t>(currentSize) + 1);
        _size = currentSize + 1;
        MoveUpDefaultComparer(Node{std::move(element), std::move(priority)}, currentSize);
    }

    /// Removes the pair of least priority and returns its element. An empty queue throws std::out_of_range and
    /// stays as it was.
    TElement Dequeue() {
        if (_size == 0) throw std::out_of_range("Index was outside the bounds of the array.");
        TElement element = std::move(_nodes[0].Element);
        RemoveRootNode();
        return element;
    }

    /// Empties the queue; the capacity stays.
    void Clear() {
        std::fill(_nodes.begin(), _nodes.begin() + _size, Node{});
        _size = 0;
        ++_version;
    }

    /// Read-only view of the live queue's pairs in storage order.
    class UnorderedItemsCollection {
    public:
        explicit UnorderedItemsCollection(PriorityQueue& queue) noexcept : _queue(&queue) {}

        [[nodiscard]] std::int32_t Count() const noexcept { return _queue->_size; }

        /// Copies the pairs in storage order into `array` from `index` on. std::out_of_range when index < 0 or
        /// index > array.size(); std::invalid_argument when the pairs do not fit after index.
        void CopyTo(std::span<Node> array, std::int32_t index) const {
            if (index < 0 || static_cast<std::size_t>(index) > array.size())
                throw std::out_of_range("SR.ArgumentOutOfRange_IndexMustBeLessOrEqual");
            if (array.size() - static_cast<std::size_t>(index) < static_cast<std::size_t>(Count()))
                throw std::invalid_argument("SR.Argument_InvalidOffLen");
            std::copy(_queue->_nodes.begin(), _queue->_nodes.begin() + Count(), array.begin() + index);
        }

        /// Steps through the slots in storage order. A copy copies its position. It borrows the queue.
        class Enumerator {
        public:
            explicit Enumerator(PriorityQueue& queue) noexcept : _queue(&queue), _version(queue._version) {}

            /// Advances to the next slot; false at the end (and on every later call while the queue is unchanged).
            /// Throws InvalidOperationError once the queue changed since this enumerator was made.
            bool MoveNext() {
                PriorityQueue& q = *_queue;
                if (_version == q._version && _index < q._size) {
                    _current = q._nodes[static_cast<std::size_t>(_index)];
                    ++_index;
                    return true;
                }
                if (_version != q._version) ThrowVersionChanged();
                _index = q._size + 1;
                _current = Node{};
                return false;
            }

            /// The pair last reached; an empty pair before the first advance and after the end.
            [[nodiscard]] const Node& Current() const noexcept { return _current; }

            void Reset() {
                if (_version != _queue->_version) ThrowVersionChanged();
                _index = 0;
                _current = Node{};
            }

            void Dispose() noexcept {}

        private:
            [[noreturn]] static void ThrowVersionChanged() {
                throw InvalidOperationError("SR.InvalidOperation_EnumFailedVersion");
            }

            PriorityQueue* _queue;
            std::uint32_t _version;
            std::int32_t _index = 0;
            Node _current{};
        };

        [[nodiscard]] Enumerator GetEnumerator() const noexcept { return Enumerator(*_queue); }

        struct Sentinel {};
        /// Range-for over an Enumerator, with its change check.
        class Iterator {
        public:
            explicit Iterator(Enumerator e) : e_(e), valid_(e_.MoveNext()) {}
            const Node& operator*() const noexcept { return e_.Current(); }
            Iterator& operator++() {
                valid_ = e_.MoveNext();
                return *this;
            }
            bool operator==(Sentinel) const noexcept { return !valid_; }

        private:
            Enumerator e_;
            bool valid_;
        };
        [[nodiscard]] Iterator begin() const { return Iterator(GetEnumerator()); }
        [[nodiscard]] Sentinel end() const noexcept { return {}; }

    private:
        PriorityQueue* _queue;
    };

private:
    static std::size_t GetParentIndex(std::size_t index) noexcept { return (index - 1) >> 2; }
    static std::size_t GetFirstChildIndex(std::size_t index) noexcept { return (index << 2) + 1; }

    // The priority type's own ordering. Floats order NaN below every number and equal to itself (a total order),
    // so a NaN priority cannot break the heap invariant.
    static bool Less(const TPriority& a, const TPriority& b) {
        // !(a >= b) is a < b for numbers and true for a NaN a; a NaN b is never greater. Bitwise, not
        // short-circuit, so the sift loops get no second branch per comparison.
        if constexpr (std::is_floating_point_v<TPriority>) return !(a >= b) & !std::isnan(b);
        else return a < b;
    }

    void Grow(std::size_t minCapacity) {
        std::size_t capacity = _nodes.size();
        std::size_t newCapacity = std::max(capacity * 2, capacity + 4);
        if (newCapacity < minCapacity) newCapacity = minCapacity;
        _nodes.resize(newCapacity);
    }

    void RemoveRootNode() {
        std::int32_t lastNodeIndex = --_size;
        ++_version;
        auto last = static_cast<std::size_t>(lastNodeIndex);
        if (lastNodeIndex > 0) MoveDownDefaultComparer(std::move(_nodes[last]), 0);
        // Drop the moved-from pair so the array holds nothing of removed elements.
        _nodes[last] = Node{};
    }

    void MoveUpDefaultComparer(Node node, std::size_t nodeIndex) {
        while (nodeIndex > 0) {
            std::size_t parentIndex = GetParentIndex(nodeIndex);
            if (!Less(node.Priority, _nodes[parentIndex].Priority)) break;
            _nodes[nodeIndex] = std::move(_nodes[parentIndex]);
            nodeIndex = parentIndex;
        }
        _nodes[nodeIndex] = std::move(node);
    }

    void MoveDownDefaultComparer(Node node, std::size_t nodeIndex) {
        auto size = static_cast<std::size_t>(_size);
        std::size_t i;
        while ((i = GetFirstChildIndex(nodeIndex)) < size) {
            std::size_t minChildIndex = i;
            std::size_t childIndexUpperBound = std::min(i + 4, size);
            // Only a strictly smaller child replaces the candidate: the first of equal children wins.
            while (++i < childIndexUpperBound)
                if (Less(_nodes[i].Priority, _nodes[minChildIndex].Priority)) minChildIndex = i;
            if (!Less(_nodes[minChildIndex].Priority, node.Priority)) break;
            _nodes[nodeIndex] = std::move(_nodes[minChildIndex]);
            nodeIndex = minChildIndex;
        }
        _nodes[nodeIndex] = std::move(node);
    }

    std::vector<Node> _nodes;
    std::unique_ptr<UnorderedItemsCollection> _unorderedItems;
    std::int32_t _size = 0;
    std::uint32_t _version = 0;  // wraps after 2^32 changes, as a change counter may
};

}  // namespace Tavro::Core
