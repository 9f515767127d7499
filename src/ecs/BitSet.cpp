/*
 * Stores the words of a set inline or on the heap and implements the operations over whole sets. A
 * non-null heap_ is what makes Words() choose the heap, so copying and moving must keep heap_,
 * inline_ and length_ in step.
 */
#include "ecs/BitSet.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace Tavro::Ecs {

BitSet::BitSet(int words) : length_(words) {
    if (words < 0) throw std::invalid_argument("BitSet word count below 0");
    // make_unique zeroes the block, as the inline array already is.
    if (words > kInlineWords) heap_ = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(words));
}

BitSet::BitSet(const BitSet& other) : inline_(other.inline_), length_(other.length_) {
    if (other.heap_) {
        heap_ = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(length_));
        for (int i = 0; i < length_; ++i) heap_[i] = other.heap_[i];
    }
}

// An allocation that throws does so before anything is written, leaving this set as it was.
BitSet& BitSet::operator=(const BitSet& other) {
    if (this == &other) return *this;
    if (other.heap_) {
        // Reuse our own heap block when the lengths agree, so records keep their storage.
        if (!heap_ || length_ != other.length_)
            heap_ = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(other.length_));
        for (int i = 0; i < other.length_; ++i) heap_[i] = other.heap_[i];
    } else {
        // Words() prefers the heap block, so keeping it would hide the inline words copied next.
        heap_.reset();
        inline_ = other.inline_;
    }
    length_ = other.length_;
    return *this;
}

BitSet::BitSet(BitSet&& other) noexcept
    : inline_(other.inline_), heap_(std::move(other.heap_)), length_(other.length_) {
    // The source has lost its heap block; a kept length of 6 would make Words() be read past the
    // four inline words.
    other.length_ = 0;
    other.inline_ = {};
}

BitSet& BitSet::operator=(BitSet&& other) noexcept {
    if (this == &other) return *this;
    inline_ = other.inline_;
    heap_ = std::move(other.heap_);
    length_ = other.length_;
    other.length_ = 0;
    other.inline_ = {};
    return *this;
}

void BitSet::ThrowOutOfRange(int componentPoolIdx) const {
    throw std::out_of_range("component id " + std::to_string(componentPoolIdx) + " outside a bit set of " +
                            std::to_string(length_) + " words");
}

void BitSet::ClearAll() noexcept {
    std::uint32_t* words = Words();
    for (int i = 0; i < length_; ++i) words[i] = 0;
}

void BitSet::ThrowShorter(const BitSet& other) const {
    throw std::out_of_range("bit set of " + std::to_string(other.length_) + " words compared with one of " +
                            std::to_string(length_));
}

// Fails on the first word with a bit that `other` lacks: 0b0110 & ~0b0100 leaves 0b0010. An empty
// set passes, and extra words of a longer `other` are ignored.
bool BitSet::IsSubsetOf(const BitSet& other) const {
    CheckOther(other);
    const std::uint32_t* a = Words();
    const std::uint32_t* b = other.Words();
    for (int i = 0; i < length_; ++i)
        if ((a[i] & ~b[i]) != 0) return false;
    return true;
}

bool BitSet::AnyMatchingBits(const BitSet& other) const {
    CheckOther(other);
    const std::uint32_t* a = Words();
    const std::uint32_t* b = other.Words();
    for (int i = 0; i < length_; ++i)
        if ((a[i] & b[i]) != 0) return true;
    return false;
}

int BitSet::NumberOfSetBits() const noexcept {
    int count = 0;
    const std::uint32_t* words = Words();
    for (int i = 0; i < length_; ++i) count += std::popcount(words[i]);
    return count;
}

std::int32_t BitSet::Hash(const BitSet& bitSet) noexcept {
    std::uint32_t h = 0;
    const std::uint32_t* words = bitSet.Words();
    for (int i = 0; i < bitSet.length_; ++i) h |= words[i];
    return static_cast<std::int32_t>(h);
}

// Moves position_ to the first set bit at or after it, or to the end. With ids 3 and 40 set and
// position_ 4, word 0 shifted by 4 is 0, so position_ jumps to 32; word 1 then has 8 trailing
// zeros, giving 40.
void BitSet::Iterator::Settle() noexcept {
    const int end = set_->length_ * SetBitLenght;
    while (position_ < end) {
        // The shift drops ids already passed, so the trailing zeros count from position_, not from
        // the start of the word.
        const std::uint32_t word = set_->Words()[position_ / SetBitLenght] >> (position_ % SetBitLenght);
        if (word == 0) {
            position_ = (position_ / SetBitLenght + 1) * SetBitLenght;  // rest of this word is empty
            continue;
        }
        position_ += std::countr_zero(word);
        return;
    }
    // Also pulls an incremented end iterator back, so it still equals end().
    position_ = end;
}

}  // namespace Tavro::Ecs
