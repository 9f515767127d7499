#pragma once
// The recorded adds and removes of one component type, kept by value for the command buffer to play back.
// Operations hold no reference to their entity or world: the buffer passes both on every call.

#include <cstdint>
#include <type_traits>

#include "ecs/ECSDynamicArray.h"
#include "ecs/EntityId.h"

namespace Tavro::Ecs {

class World;

/// How playback writes the final value of an (entity, type) pair; decided by the buffer from the state before
/// and after the batch.
enum class WriteMode : std::uint8_t {
    None,             // superseded by a later add, or the pair ends without the component
    Overwrite,        // had it and never lost it: plain store, no hook
    Assign,           // gained it: first write through the assign hook
    ResetThenAssign,  // had it, lost it and got it back: reset of the old value, then first write
};

/// The type-free side of an operation pool.
class IOperationPool {
public:
    virtual ~IOperationPool() = default;
    /// Writes the value of operation `operationIdx` into the entity's slot (playback, after the moves).
    virtual void Execute(World& world, EntityId entityId, int operationIdx, WriteMode mode) = 0;
    /// Applies operation `operationIdx` to the entity's component bits; nothing for a dead entity.
    virtual void UpdateBitSet(World& world, EntityId entityId, int operationIdx) = 0;
    /// Forgets every stored operation; stored values are released.
    virtual void Reset() noexcept = 0;
    [[nodiscard]] virtual int Count() const noexcept = 0;
};

template <class T>
struct AddComponentOperation {
    T componentValue;
    /// Set by UpdateBitSet when this operation found the entity without T.
    bool newComponent;
};

template <class T>
struct RemoveComponentOperation {};

template <class T>
class AddOperationPool final : public IOperationPool {
public:
    /// Stores a copy of the whole operation; returns its index.
    int Add(AddComponentOperation<T> operation) {
        operations.Add() = std::move(operation);
        return operations.numberOfItems - 1;
    }
    void Execute(World& world, EntityId entityId, int operationIdx, WriteMode mode) override;
    void UpdateBitSet(World& world, EntityId entityId, int operationIdx) override;
    void Reset() noexcept override {
        // Values may own shared objects: drop them now rather than when the slot is next reused. A value whose
        // assignment throws simply stays until the slot is overwritten.
        try {
            for (int i = 0; i < operations.numberOfItems; ++i) operations.Item(i) = {};
        } catch (...) {
        }
        operations.numberOfItems = 0;
    }
    [[nodiscard]] int Count() const noexcept override { return operations.numberOfItems; }

    ECSDynamicArray<AddComponentOperation<T>> operations{32};
};

template <class T>
class RemoveOperationPool final : public IOperationPool {
public:
    int Add(RemoveComponentOperation<T> operation) {
        operations.Add() = operation;
        return operations.numberOfItems - 1;
    }
    void Execute(World&, EntityId, int, WriteMode) override {}
    void UpdateBitSet(World& world, EntityId entityId, int operationIdx) override;
    void Reset() noexcept override { operations.numberOfItems = 0; }
    [[nodiscard]] int Count() const noexcept override { return operations.numberOfItems; }

    ECSDynamicArray<RemoveComponentOperation<T>> operations{32};
};

}  // namespace Tavro::Ecs
