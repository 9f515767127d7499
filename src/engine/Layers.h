#pragma once
// The layer table: 32 named layers.

#include <string>
#include <string_view>

namespace Engine {

/// Layer names by index. The engine's own names come first; the game adds its own ("Cube") in free slots.
/// Main thread only.
class Layers {
public:
    static constexpr int Count = 32;
    /// The index of a layer name, or -1 when no layer has that name.
    [[nodiscard]] static int IndexOf(std::string_view name) noexcept;
    /// The name of a layer, or "" for an unnamed or out-of-range index.
    [[nodiscard]] static std::string NameOf(int index);
    /// Names a layer; std::out_of_range outside 0..31.
    static void SetName(int index, std::string name);
};

}  // namespace Engine
