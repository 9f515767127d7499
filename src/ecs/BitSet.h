#pragma once
// BitSet: a set of component ids in 32-bit words (id w*32+b is bit b of word w).
//
// A BitSet owns its words: copies are independent, and each holder (an entity record, an archetype, a mask) changes
// its own set in place. Up to four words live inline, so sets of up to 127 ids never touch the heap. All sets made
// by BitSetFactory have the same word count; operations between sets of different lengths read `other` up to this
// set's length and throw std::out_of_range when it is shorter.

#include <array>
#include <cstdint>
#include <memory>

namespace Tavro::Ecs {

class BitSet {
public:
    static constexpr int SetBitLenght = 32;
    static constexpr int kInlineWords = 4;

    /// A set without words (a record slot that has no bit set yet).
    BitSet() noexcept = default;
    /// `words` all-zero words.
    explicit BitSet(int words);
    BitSet(const BitSet& other);
    BitSet& operator=(const BitSet& other);
    BitSet(BitSet&& other) noexcept;
    BitSet& operator=(BitSet&& other) noexcept;
    ~BitSet() = default;

    static void GetIdx(int componentPoolIdx, int& intIdx, int& bitIdx) noexcept {
        intIdx = componentPoolIdx / SetBitLenght;
        bitIdx = componentPoolIdx % SetBitLenght;
    }

    /// The bit operations throw std::out_of_range for an id outside the words, leaving the set unchanged.
    [[nodiscard]] bool IsBitSet(int componentPoolIdx) const {
        return (Word(componentPoolIdx) & Mask(componentPoolIdx)) != 0;
    }
    void SetBit(int componentPoolIdx) { Word(componentPoolIdx) |= Mask(componentPoolIdx); }
    void ClearBit(int componentPoolIdx) { Word(componentPoolIdx) &= ~Mask(componentPoolIdx); }
    void ClearAll() noexcept;

    [[nodiscard]] bool IsSame(const BitSet& other) const {
        if (other.length_ < length_) [[unlikely]]
            ThrowShorter(other);
        const std::uint32_t* a = Words();
        const std::uint32_t* b = other.Words();
        for (int i = 0; i < length_; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    [[nodiscard]] bool IsSubsetOf(const BitSet& other) const;
    [[nodiscard]] bool AnyMatchingBits(const BitSet& other) const;
    [[nodiscard]] BitSet Clone() const { return *this; }
    [[nodiscard]] int NumberOfSetBits() const noexcept;
    /// The OR of all words: coarse ({1} and {33} collide); mix it before use.
    [[nodiscard]] static std::int32_t Hash(const BitSet& bitSet) noexcept;

    [[nodiscard]] int WordCount() const noexcept { return length_; }
    [[nodiscard]] std::uint32_t WordAt(int i) const noexcept { return Words()[i]; }

    /// Ascending ids of the set bits, produced lazily; the set must not change while it is iterated.
    class Iterator {
    public:
        Iterator(const BitSet* set, int position) noexcept : set_(set), position_(position) { Settle(); }
        int operator*() const noexcept { return position_; }
        Iterator& operator++() noexcept {
            ++position_;
            Settle();
            return *this;
        }
        bool operator==(const Iterator& other) const noexcept { return position_ == other.position_; }

    private:
        void Settle() noexcept;
        const BitSet* set_;
        int position_;
    };
    struct Range {
        const BitSet* set;
        [[nodiscard]] Iterator begin() const noexcept { return {set, 0}; }
        [[nodiscard]] Iterator end() const noexcept { return {set, set->length_ * SetBitLenght}; }
    };
    [[nodiscard]] Range Iterate() const noexcept { return {this}; }

private:
    [[nodiscard]] std::uint32_t* Words() noexcept { return heap_ ? heap_.get() : inline_.data(); }
    [[nodiscard]] const std::uint32_t* Words() const noexcept { return heap_ ? heap_.get() : inline_.data(); }
    std::uint32_t& Word(int componentPoolIdx) {
        if (componentPoolIdx < 0 || componentPoolIdx / SetBitLenght >= length_) [[unlikely]]
            ThrowOutOfRange(componentPoolIdx);
        return Words()[componentPoolIdx / SetBitLenght];
    }
    const std::uint32_t& Word(int componentPoolIdx) const { return const_cast<BitSet*>(this)->Word(componentPoolIdx); }
    [[noreturn]] void ThrowOutOfRange(int componentPoolIdx) const;
    static std::uint32_t Mask(int componentPoolIdx) noexcept { return 1u << (componentPoolIdx % SetBitLenght); }
    void CheckOther(const BitSet& other) const {
        if (other.length_ < length_) [[unlikely]]
            ThrowShorter(other);
    }
    [[noreturn]] void ThrowShorter(const BitSet& other) const;

    std::array<std::uint32_t, kInlineWords> inline_{};
    std::unique_ptr<std::uint32_t[]> heap_;
    int length_ = 0;
};

}  // namespace Tavro::Ecs
