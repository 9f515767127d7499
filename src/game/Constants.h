#pragma once
// Compile-time sizes of the rope.

namespace Game::Constants {

/// With SegmentLength, the rope's point capacity (MaxLength / SegmentLength = 300).
inline constexpr float MaxLength = 30.0f;
/// Rest length of every rope segment, world units.
inline constexpr float SegmentLength = 0.1f;
/// Number of rope points.
inline constexpr int MinSegmentCount = 10;
/// Point capacity of a rope, allocated once.
inline constexpr int PointCapacity = static_cast<int>(MaxLength / SegmentLength + 0.5f);

}  // namespace Game::Constants
