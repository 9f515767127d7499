#pragma once
// BitSetFactory: the word count of every component bit set, fixed once per process.

#include "ecs/BitSet.h"

namespace Tavro::Ecs {

class BitSetFactory {
public:
    /// ceil((N + 1) / 32), computed on first use (which builds the registry) and never again.
    [[nodiscard]] static int ComponentNumberOfSets();
    /// A new all-zero bit set of ComponentNumberOfSets words.
    [[nodiscard]] static BitSet CreateComponentBitSet();
    /// The words needed for ids 0..numberOfIds-1.
    [[nodiscard]] static constexpr int WordCount(int numberOfIds) noexcept {
        return numberOfIds / BitSet::SetBitLenght + (numberOfIds % BitSet::SetBitLenght != 0 ? 1 : 0);
    }

    /// -1 until first computed.
    static int singleMaskLength;
};

}  // namespace Tavro::Ecs
