/*
 * Keeps the layer names in one array built on first use and serves lookups in both directions from
 * it. SetName does not check for duplicates, and IndexOf scans from slot 0, so the lowest index
 * wins.
 */
#include "engine/Layers.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> table;
        table[0] = "Default";
        table[1] = "TransparentFX";
        table[2] = "Ignore Raycast";
        table[3] = "Player";
        table[4] = "Water";
        table[5] = "UI";
        // The game's own layers.
        table[6] = "PlayerListener";
        table[7] = "Item";
        table[8] = "Cube";
        return table;
    }();
    return names;
}

}  // namespace

int Layers::IndexOf(std::string_view name) noexcept {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // index 9 in the initial table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::NameOf(int index) {
    if (index < 0 || index >= Count) return {};
    return Names()[static_cast<std::size_t>(index)];
}

void Layers::SetName(int index, std::string name) {
    if (index < 0 || index >= Count) throw std::out_of_range("Layer index out of range: " + std::to_string(index));
    Names()[static_cast<std::size_t>(index)] = std::move(name);
}

}  // namespace Engine
