#pragma once
// ECSChunkArray<T, FixedChunkSize>: values in fixed chunks whose slots never move.
//
// Growth adds exactly one chunk and leaves every existing slot where it is, so a reference from Add() or Item() stays
// valid for the life of the array. With FixedChunkSize 0 the chunk size is chosen at run time; component pools use a
// compile-time 64 so that iteration can walk a chunk through one pointer.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavro::Ecs {

template <class T, int FixedChunkSize = 0>
class ECSChunkArray {
    static_assert(FixedChunkSize >= 0);

public:
    /// Allocates `nChunks` chunks of `chunkSize` default-valued slots at once; count 0. A fixed chunk size ignores
    /// `chunkSize`.
    ECSChunkArray(int chunkSize, int nChunks) : chunkSize(FixedChunkSize ? FixedChunkSize : chunkSize) {
        if (this->chunkSize < 1) throw std::invalid_argument("ECSChunkArray needs a chunk size of at least 1");
        if (nChunks < 0) throw std::invalid_argument("ECSChunkArray needs a chunk count of at least 0");
        itemArrays.reserve(static_cast<std::size_t>(nChunks));
        for (int c = 0; c < nChunks; ++c) itemArrays.push_back(MakeChunk());
    }

    /// Takes the next slot as last written (never cleared), adding one chunk when every slot is in use.
    T& Add() {
        const int n = numberOfItems;
        if (n >= Capacity()) itemArrays.push_back(MakeChunk());
        numberOfItems = n + 1;
        return itemArrays[static_cast<std::size_t>(n / ChunkSize())][static_cast<std::size_t>(n % ChunkSize())];
    }

    /// Slot `i` inside the allocated chunks (not bounded by the count); std::out_of_range outside them.
    [[nodiscard]] T& Item(int i) {
        const int size = ChunkSize();
        if (i < 0 || static_cast<std::size_t>(i / size) >= itemArrays.size()) [[unlikely]]
            ThrowOutOfRange(i);
        return itemArrays[static_cast<std::size_t>(i / size)][static_cast<std::size_t>(i % size)];
    }
    [[nodiscard]] const T& Item(int i) const { return const_cast<ECSChunkArray*>(this)->Item(i); }

    /// First slot of chunk `c` (unchecked); chunks never move, so the pointer lives as long as the array.
    [[nodiscard]] T* Chunk(int c) noexcept { return itemArrays[static_cast<std::size_t>(c)].get(); }

    [[nodiscard]] int Capacity() const noexcept { return static_cast<int>(itemArrays.size()) * ChunkSize(); }
    [[nodiscard]] constexpr int ChunkSize() const noexcept { return FixedChunkSize ? FixedChunkSize : chunkSize; }

    /// The chunks in order; only ever appended to.
    std::vector<std::unique_ptr<T[]>> itemArrays;
    /// Slots in use (0..count-1); only Add raises it, the owning pool lowers it directly.
    int numberOfItems = 0;
    const int chunkSize;

private:
    [[noreturn]] void ThrowOutOfRange(int i) const {
        throw std::out_of_range("ECSChunkArray index " + std::to_string(i) + " outside " +
                                std::to_string(Capacity()) + " allocated slots");
    }
    std::unique_ptr<T[]> MakeChunk() const { return std::make_unique<T[]>(static_cast<std::size_t>(ChunkSize())); }
};

}  // namespace Tavro::Ecs
