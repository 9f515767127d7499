/*
 * Gives each new mask two separate sets sized by the component registry, and combines their
 * hashes, include set first, into one value.
 */
#include "ecs/ComponentMask.h"

#include "ecs/BitSetFactory.h"
#include "ecs/Hashing.h"

namespace Tavro::Ecs {

ComponentMask::ComponentMask()
    : includeComponentSet(BitSetFactory::CreateComponentBitSet()),
      excludeComponentSet(BitSetFactory::CreateComponentBitSet()) {}

std::int32_t ComponentMask::GetHashCode() const noexcept {
    return CombineHash(BitSet::Hash(includeComponentSet), BitSet::Hash(excludeComponentSet));
}

}  // namespace Tavro::Ecs
