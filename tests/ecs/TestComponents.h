#pragma once
// The component types of the ecs suites, registered once for the whole binary (TestComponents.cpp).
//
// NumComp<N> has id N (TagComp is 1), so tests can speak about archetypes by their ids.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/ComponentInfo.h"
#include "ecs/ComponentPool.h"
#include "ecs/EcsComponents.h"

template <int N>
struct NumComp : Tavro::Ecs::IComponent {
    std::string text;
    int value;
};

struct Position : Tavro::Ecs::IComponent {
    float x;
    float y;
};
struct Velocity : Tavro::Ecs::IComponent {
    float dx;
    float dy;
};
struct Payload : Tavro::Ecs::IComponent {
    std::shared_ptr<int> shared;
    std::vector<int> items;
};
struct Marker : Tavro::Ecs::IComponent {};

/// Copying a value of -1 throws: a component whose copy fails part of the way through a change.
struct Fragile : Tavro::Ecs::IComponent {
    int value;
    Fragile() : value(0) {}
    Fragile(int v) : value(v) {}  // NOLINT: implicit for brevity in tests
    Fragile(const Fragile& other) : value(other.value) {
        if (value == -1) throw std::runtime_error("fragile copy");
    }
    Fragile& operator=(const Fragile& other) {
        if (other.value == -1) throw std::runtime_error("fragile copy");
        value = other.value;
        return *this;
    }
};

/// Removes every hook the suites install on their types.
void ClearTestHooks();
