#pragma once
// ComponentRef<C1> and ComponentRef<C1, C2>: handles (pool and row) to the components of the entity a Singleton
// found. A handle names a row, not an entity: a structural change that moves rows of that archetype makes it refer
// to whatever then occupies the row. Inside an iteration such changes wait for playback, so a handle taken there
// keeps its entity until the outermost iteration ends.

#include "base/Errors.h"
#include "ecs/ComponentPool.h"

namespace Tavro::Ecs {

template <class... Cs>
class ComponentRef;

template <class C1>
class ComponentRef<C1> {
public:
    ComponentRef() = default;
    ComponentRef(ComponentPool<C1>* pool1, int componentIdx1) : pool1(pool1), componentIdx1(componentIdx1) {}

    /// The stored C1 at this moment; NullReferenceError on the empty handle of a failed Singleton.
    [[nodiscard]] C1& ref1() const {
        if (!pool1) throw NullReferenceError("ComponentRef::ref1 of an empty handle (the Singleton found nothing)");
        return pool1->Item(componentIdx1);
    }
    [[nodiscard]] bool IsValid() const noexcept { return pool1 != nullptr; }

    ComponentPool<C1>* pool1 = nullptr;
    int componentIdx1 = 0;
};

template <class C1, class C2>
class ComponentRef<C1, C2> {
public:
    ComponentRef() = default;
    ComponentRef(ComponentPool<C1>* pool1, int componentIdx1, ComponentPool<C2>* pool2, int componentIdx2)
        : pool1(pool1), pool2(pool2), componentIdx1(componentIdx1), componentIdx2(componentIdx2) {}

    [[nodiscard]] C1& ref1() const {
        if (!pool1) throw NullReferenceError("ComponentRef::ref1 of an empty handle (the Singleton found nothing)");
        return pool1->Item(componentIdx1);
    }
    [[nodiscard]] C2& ref2() const {
        if (!pool2) throw NullReferenceError("ComponentRef::ref2 of an empty handle (the Singleton found nothing)");
        return pool2->Item(componentIdx2);
    }
    [[nodiscard]] bool IsValid() const noexcept { return pool1 != nullptr; }

    ComponentPool<C1>* pool1 = nullptr;
    ComponentPool<C2>* pool2 = nullptr;
    int componentIdx1 = 0;
    int componentIdx2 = 0;
};

}  // namespace Tavro::Ecs
