#pragma once
// ComponentMask: the ids a query requires and the ids it rules out; the key of a world's query cache.

#include <cstddef>
#include <cstdint>

#include "ecs/BitSet.h"

namespace Tavro::Ecs {

class ComponentMask {
public:
    /// Both sets all-zero, sized by the component registry (builds it when needed).
    ComponentMask();

    void IncludeComponent(int componentPoolIdx) { includeComponentSet.SetBit(componentPoolIdx); }
    void ExcludeComponent(int componentPoolIdx) { excludeComponentSet.SetBit(componentPoolIdx); }

    /// Every included id present and no excluded id present.
    [[nodiscard]] bool IsCompatible(const BitSet& componentBitSet) const {
        return includeComponentSet.IsSubsetOf(componentBitSet) && !excludeComponentSet.AnyMatchingBits(componentBitSet);
    }

    [[nodiscard]] std::int32_t GetHashCode() const noexcept;
    [[nodiscard]] bool Equals(const ComponentMask& other) const {
        return includeComponentSet.IsSame(other.includeComponentSet) &&
               excludeComponentSet.IsSame(other.excludeComponentSet);
    }
    bool operator==(const ComponentMask& other) const { return Equals(other); }

    /// An independent copy: the two masks share nothing.
    [[nodiscard]] ComponentMask Clone() const { return *this; }

    BitSet includeComponentSet;
    BitSet excludeComponentSet;
};

struct ComponentMaskHash {
    std::size_t operator()(const ComponentMask& mask) const noexcept {
        return static_cast<std::uint32_t>(mask.GetHashCode());
    }
};

}  // namespace Tavro::Ecs
