#pragma once
// IComponentPool and ComponentPool<T>: the store of one component type in one archetype, slot i for row i.
//
// Rows are removed by moving the last slot into the hole; every vacated slot is set back to T{} so a row appended
// later always starts from the default value. Values are copied and moved as values (never byte-wise), so pools
// hold strings, shared pointers and other non-trivial types.
//
// Hooks: `Reset` runs on a value that is being discarded, `Assign` replaces the store when an entity gains T. They
// belong to the type (shared by every pool of T in every world), are read at every call and may be installed at any
// time from running code (not from a static initialiser). Hooks must not throw: in builds with assertions a throwing
// hook terminates the process; otherwise the exception reaches the caller of the pool operation. Hooks must not
// change the structure of the world they run in (add, remove, destroy, iterate) while it is moving or removing rows.

#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/Assert.h"
#include "ecs/ECSChunkArray.h"

namespace Tavro::Ecs {

/// The type-blind operations through which archetype moves and destruction reach a pool.
class IComponentPool {
public:
    virtual ~IComponentPool() = default;
    /// Removes row idx whose value was copied elsewhere first; runs no hook.
    virtual void SwapAndRemoveComponentMoved(int idx) = 0;
    /// Removes row idx and discards its value through the reset hook when one is installed.
    virtual void SwapAndRemove(int idx) = 0;
    /// Appends one slot for a new row; the slot is neither cleared nor written.
    virtual void AddComponent() = 0;
    /// Stores slot `componentIdxAtOther` of `otherPool` into slot `componentIdx`; std::bad_cast, before anything is
    /// written, when `otherPool` holds another component type.
    virtual void CopyComponentData(IComponentPool& otherPool, int componentIdxAtOther, int componentIdx) = 0;
    /// As CopyComponentData, but moves the value out of `otherPool`; for moves whose source row is removed next.
    virtual void MoveComponentData(IComponentPool& otherPool, int componentIdxAtOther, int componentIdx) = 0;
    /// Slots in use, equal to the number of rows of the owning archetype.
    [[nodiscard]] virtual int Count() const noexcept = 0;
};

inline constexpr int kComponentChunkSize = 64;

template <class T>
class ComponentPool final : public IComponentPool {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "pools are keyed by the plain component type");

public:
    using ResetFunction = std::function<void(T& component)>;
    using AssignFunction = std::function<void(T& component, T value)>;

    /// The reset hook of T: called with the slot holding a discarded value. Empty until installed.
    static inline ResetFunction Reset;
    /// The assign hook of T: when set, it alone fills the slot of a newly gained T. Empty until installed.
    static inline AssignFunction Assign;

    ComponentPool() : components(kComponentChunkSize, 1) {}

    /// Slot i inside the allocated chunks (not bounded by the count). The slot never moves, but after a removal it
    /// may hold another entity's value.
    [[nodiscard]] T& Item(int i) { return components.Item(i); }

    void AddComponent() override { (void)components.Add(); }

    /// First write of a T the entity at row idx has just gained: through the assign hook when installed, else a store.
    void SetNewComponent(int idx, T value) {
        T& slot = components.Item(idx);
        if (Assign) InvokeAssign(slot, std::move(value));
        else slot = std::move(value);
    }

    void CopyComponentData(IComponentPool& otherPool, int componentIdxAtOther, int componentIdx) override {
        components.Item(componentIdx) = SameType(otherPool).components.Item(componentIdxAtOther);
    }
    void MoveComponentData(IComponentPool& otherPool, int componentIdxAtOther, int componentIdx) override {
        components.Item(componentIdx) = std::move(SameType(otherPool).components.Item(componentIdxAtOther));
    }

    /// Discards the value of slot idx in place, as a removal would (reset hook, then T{}), without removing the row.
    void ResetSlot(int idx) {
        T& slot = components.Item(idx);
        if (Reset) InvokeReset(slot);
        slot = T{};
    }

    void SwapAndRemoveComponentMoved(int idx) override { MoveLastInto(idx); }

    void SwapAndRemove(int idx) override {
        if (Reset) InvokeReset(components.Item(idx));
        MoveLastInto(idx);
    }

    [[nodiscard]] int Count() const noexcept override { return components.numberOfItems; }

    ECSChunkArray<T, kComponentChunkSize> components;

private:
    static ComponentPool& SameType(IComponentPool& otherPool) {
        // An exact type test is enough (the class is final) and far cheaper than dynamic_cast on every move.
        if (typeid(otherPool) != typeid(ComponentPool<T>)) throw std::bad_cast();
        return static_cast<ComponentPool&>(otherPool);
    }
    void MoveLastInto(int idx) {
        const int last = components.numberOfItems - 1;
        TAVRO_ASSERT(idx >= 0 && idx <= last, "removal of a row the pool does not hold");
        components.numberOfItems = last;
        if (idx != last) components.Item(idx) = std::move(components.Item(last));
        components.Item(last) = T{};
    }

#if TAVRO_ASSERTS_ENABLED
    static void InvokeReset(T& slot) noexcept { Reset(slot); }
    static void InvokeAssign(T& slot, T value) noexcept { Assign(slot, std::move(value)); }
#else
    static void InvokeReset(T& slot) { Reset(slot); }
    static void InvokeAssign(T& slot, T value) { Assign(slot, std::move(value)); }
#endif
};

}  // namespace Tavro::Ecs
