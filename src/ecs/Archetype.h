#pragma once
// Archetype: the rows of one exact component set in one world: entity handles in row order and one pool per id.
//
// Row i of `entities` belongs to slot i of every pool. Removing a row moves the last row into the hole. An archetype
// is never removed; its set, pools and ids never change.

#include <memory>
#include <string>
#include <vector>

#include "ecs/BitSet.h"
#include "ecs/ComponentInfo.h"
#include "ecs/ComponentPool.h"
#include "ecs/ECSDynamicArray.h"
#include "ecs/Entity.h"
#include "ecs/IEntityConstructor.h"

namespace Tavro::Ecs {

class Archetype {
public:
    /// Makes one empty pool per id of the set, ascending; std::out_of_range for an id without a registered type.
    explicit Archetype(BitSet componentBitSet);
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;

    /// The pool of `componentId`, or null when the set lacks it. Owned by the archetype (lives as long as its world).
    [[nodiscard]] IComponentPool* GetComponentPool(int componentId) const noexcept {
        for (std::size_t k = 0; k < componentIds.size(); ++k)
            if (componentIds[k] == componentId) return componentPools[k].get();
        return nullptr;
    }
    /// The pool of T, or null when the archetype lacks T.
    template <class T>
    [[nodiscard]] ComponentPool<std::remove_cvref_t<T>>* GetComponentPool() const noexcept {
        return static_cast<ComponentPool<std::remove_cvref_t<T>>*>(GetComponentPool(ComponentId<T>()));
    }

    /// Runs the constructors on row `entityIdx` in list order; one added meanwhile runs too. A throwing constructor
    /// ends the loop and the exception reaches the caller.
    void ConstructNewEntity(int entityIdx);

    /// The simple type names in id order, joined by ",".
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] int Count() const noexcept { return entities.numberOfItems; }

    const BitSet componentBitSet;
    ECSDynamicArray<Entity> entities{32};
    std::vector<std::unique_ptr<IComponentPool>> componentPools;
    std::vector<int> componentIds;
    /// Shared with the registrations that added them; only appended to.
    std::vector<std::shared_ptr<IEntityConstructor>> entityConstructors;
};

}  // namespace Tavro::Ecs
