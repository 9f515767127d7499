/*
 * Reads and overwrites the current sample of the one FingerManagerMono, so callers need no
 * reference to it. Fingers are handed out by value: a changed copy takes effect once it is passed
 * back through SetDefault or SetById.
 */
#include "input/FingerInput.h"

#include "base/Errors.h"
#include "input/FingerManagerMono.h"

namespace Tavro::Input {
namespace {

FingerManagerMono& Manager() {
    FingerManagerMono* manager = FingerManagerMono::instance.Get();
    if (!manager) throw NullReferenceError("FingerInput: FingerManagerMono has not been created yet.");
    return *manager;
}

}  // namespace

Finger FingerInput::Default() { return GetById(0); }

Finger FingerInput::GetById(std::int32_t fingerId) {
    const auto& current = Manager().fingerStates.fingerCurrentStates;
    const int at = FingerManagerMono::State::Find(current, fingerId);
    return at >= 0 ? current[static_cast<std::size_t>(at)] : Finger{};
}

void FingerInput::SetDefault(Finger finger) { SetById(finger, 0); }

void FingerInput::SetById(Finger finger, std::int32_t fingerId) {
    // The scripted builders mark moved fingers with id -1; the tutorials read them back under the id they set.
    finger.id = fingerId;
    Manager().SetCurrent(fingerId, finger);
}

void FingerInput::ResetAll() {
    FingerManagerMono& manager = Manager();
    manager.fingerStates.fingerCurrentStates.clear();
    // The next step takes each finger's previous state from this list, so clearing the current
    // list alone would let a held finger carry on as down.
    manager.fingerStates.fingerOldStates.clear();
}

}  // namespace Tavro::Input
