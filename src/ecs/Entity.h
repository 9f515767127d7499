#pragma once
// Entity: the handle every system, component and scene object holds to refer to an entity.
//
// A handle is an EntityId plus a checked reference to its world. Handles may outlive their world: every world holds
// a slot with a generation in a process-wide table, and a handle whose world is gone reads as having no world
// (IsAlive() is false, component operations throw NullReferenceError). Equality and the hash look at index and
// generation only, never at the world.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ecs/EntityId.h"

namespace Tavro::Ecs {

class World;

namespace WorldTable {
struct Slot {
    World* world = nullptr;
    std::uint32_t generation = 0;  // odd while a world lives in the slot
};
extern std::vector<Slot> slots;
}  // namespace WorldTable

class Entity {
public:
    /// The all-zero value: index 0, generation 0, no world. Neither null nor alive.
    constexpr Entity() noexcept = default;
    Entity(World& world, std::int32_t idx, std::int32_t generationId) noexcept;

    /// Index -1, generation -1, no world: the absence of an entity.
    static const Entity Null;

    /// The world of the handle, or null when it has none or that world has been destroyed.
    [[nodiscard]] World* GetWorld() const noexcept {
        if (worldSlot_ >= WorldTable::slots.size()) return nullptr;
        const WorldTable::Slot& slot = WorldTable::slots[worldSlot_];
        return slot.generation == worldGeneration_ ? slot.world : nullptr;
    }
    [[nodiscard]] bool HasWorld() const noexcept { return worldGeneration_ != 0; }

    /// False without a (live) world; otherwise whether the record still has this handle's generation.
    [[nodiscard]] bool IsAlive() const noexcept;
    /// Index and generation equal those of Entity::Null; the world is not looked at.
    [[nodiscard]] bool IsNull() const noexcept { return id == Null.id; }

    // These forward to the world (defined in World.h). Without a live world they throw NullReferenceError.
    template <class T>
    void AddComponent(T componentValue) const;
    template <class T>
    void RemoveComponent() const;
    /// The stored T, valid until the next structural change of the world; NullReferenceError without T.
    template <class T>
    [[nodiscard]] T& GetComponent() const;
    template <class T>
    [[nodiscard]] bool HasComponent() const;
    void Destroy() const;

    /// "Entity {idx},{generation}" with a world (alive or not), "Entity.Null", otherwise "Entity - Undefined".
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool Equals(const Entity& other) const noexcept { return id == other.id; }
    bool operator==(const Entity& other) const noexcept { return id == other.id; }
    /// (idx * 397) XOR generation, wrapping.
    [[nodiscard]] std::int32_t GetHashCode() const noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(id.idx) * 397u ^
                                         static_cast<std::uint32_t>(id.generationId));
    }

    EntityId id;

private:
    constexpr Entity(std::int32_t idx, std::int32_t generationId, int) noexcept : id(idx, generationId) {}
    [[nodiscard]] World& RequireWorld() const;

    std::uint32_t worldSlot_ = 0;
    std::uint32_t worldGeneration_ = 0;  // 0: no world
};

inline constexpr Entity Entity::Null{-1, -1, 0};

}  // namespace Tavro::Ecs

template <>
struct std::hash<Tavro::Ecs::Entity> {
    std::size_t operator()(const Tavro::Ecs::Entity& e) const noexcept {
        return static_cast<std::uint32_t>(e.GetHashCode());
    }
};
