#pragma once
// FingerInput: what game code reads (and scripted input writes) of the manager's current sample.

#include <cstdint>

#include "input/Finger.h"

namespace Tavro::Input {

/// Access to the current sample by finger id. Every call needs FingerManagerMono::instance and throws
/// NullReferenceError before its start-up hook ran. Values written here last until the manager's next step.
class FingerInput {
public:
    /// Finger 0: the mouse, or the first touch of a device whose ids start at 0.
    [[nodiscard]] static Finger Default();
    /// The first current finger with that id, or the empty state.
    [[nodiscard]] static Finger GetById(std::int32_t fingerId);
    static void SetDefault(Finger finger);
    /// Stores `finger` with its id set to `fingerId` (so it reads back under that id) in place of the current
    /// entry of that id, or appends it.
    static void SetById(Finger finger, std::int32_t fingerId);
    /// Forgets every finger; one still held reads as the empty state until lifted and pressed again.
    static void ResetAll();
};

}  // namespace Tavro::Input
