/*
 * Gives each Object an instance id and a table slot for its lifetime: the constructor acquires the
 * slot and the destructor releases it. Slots are reused, so each carries a generation that Release
 * raises, and Find returns an object just when slot and generation both match.
 */
#include "engine/Object.h"

#include <vector>

namespace Engine {
namespace detail {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Table {
    // Starts with one empty entry, so the first object gets slot 1.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& TheTable() {
    // Never destroyed: objects held in statics may die after the table would have.
    static Table* table = new Table();
    return *table;
}

int NextInstanceId() {
    static int next = 0;
    return ++next;
}

}  // namespace

Object* ObjectTable::Find(std::uint32_t slot, std::uint32_t generation) noexcept {
    Table& table = TheTable();
    if (slot == 0 || slot >= table.slots.size()) return nullptr;
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

void ObjectTable::Acquire(Object* object, std::uint32_t& slot, std::uint32_t& generation) {
    Table& table = TheTable();
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[slot].object = object;
    generation = table.slots[slot].generation;
    ++table.live;
}

// Freed slots are reused last in, first out. If slot 5 is released at generation 0, its generation
// becomes 1 and the next Acquire hands out 5 with 1; a Ref still holding 5 and 0 then fails the
// match in Find.
void ObjectTable::Release(std::uint32_t slot) noexcept {
    Table& table = TheTable();
    Slot& entry = table.slots[slot];
    entry.object = nullptr;
    ++entry.generation;  // every Ref taken before now reads null from here on
    table.freeSlots.push_back(slot);
    --table.live;
}

std::size_t ObjectTable::LiveCount() noexcept { return TheTable().live; }

}  // namespace detail

Object::Object() : instanceId_(detail::NextInstanceId()) { detail::ObjectTable::Acquire(this, slot_, generation_); }

Object::~Object() { detail::ObjectTable::Release(slot_); }

}  // namespace Engine
