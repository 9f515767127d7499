/*
 * Holds the process-wide input frame with the source that refills it, and implements a source
 * driven by calls. Event calls on ScriptedInput change its finger and switch records;
 * Input::Sample passes the stored frame to the source, which writes the records into it and clears
 * their one-sample flags. The getters read only that frame, so an event stays invisible until the
 * next sample and answers hold steady between samples. The shared state has no lock.
 */
#include "engine/Input.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

struct InputState {
    InputFrame frame;
    std::unique_ptr<InputSource> source;
};

// Built on first use, so a call made while other files' statics are initialized still finds it
// ready.
InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }
std::size_t KeyIndex(KeyCode key) { return static_cast<std::size_t>(key); }
// None is refused, and Count equals the length of the key arrays, so as an index it would land one
// past the end.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

}  // namespace

int Input::TouchCount() noexcept { return static_cast<int>(State().frame.touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().frame.touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Index out of bounds: touch " + std::to_string(index) + " of " +
                                std::to_string(touches.size()));
    // Returned by value, so the caller's touch survives the next sample, which rebuilds the
    // vector.
    return touches[static_cast<std::size_t>(index)];
}

bool Input::TouchSupported() noexcept { return State().frame.touchSupported; }
bool Input::GetMouseButtonDown(int button) noexcept {
    return ValidButton(button) && State().frame.mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) noexcept {
    return ValidButton(button) && State().frame.mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) noexcept {
    return ValidButton(button) && State().frame.mouseUp[static_cast<std::size_t>(button)];
}
Vector2 Input::MousePosition() noexcept { return State().frame.mousePosition; }
bool Input::GetKeyDown(KeyCode key) noexcept { return ValidKey(key) && State().frame.keysDown[KeyIndex(key)]; }
bool Input::GetKey(KeyCode key) noexcept { return ValidKey(key) && State().frame.keysHeld[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) noexcept { return ValidKey(key) && State().frame.keysUp[KeyIndex(key)]; }

void Input::SetSource(std::unique_ptr<InputSource> source) { State().source = std::move(source); }
InputSource* Input::Source() noexcept { return State().source.get(); }

void Input::Sample() {
    InputState& state = State();
    // The frame goes in with its previous contents, which ScriptedInput needs for touch deltas.
    // Without a source it stays as it was, edge flags included.
    if (state.source) state.source->Sample(state.frame);
}

void Input::Reset() {
    State().frame = InputFrame{};
    State().source.reset();
}

// [SECTION] ScriptedInput

ScriptedInput::Finger* ScriptedInput::FindFinger(int fingerId) {
    // The result points into fingers_, so it is good only until that vector grows or is erased
    // from.
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == fingerId; });
    return it == fingers_.end() ? nullptr : &*it;
}

void ScriptedInput::FingerDown(int fingerId, Vector2 position) {
    Finger* finger = FindFinger(fingerId);
    // A new record starts with down false, so it passes the check below and is set up like a
    // returning finger.
    if (!finger) finger = &fingers_.emplace_back(Finger{fingerId, position});
    if (finger->down) return;
    finger->position = position;
    finger->down = true;
    finger->began = true;
    // A finger lifted and put down again before the next sample still has its old record; clearing
    // the end flags makes it report Began.
    finger->ended = false;
    finger->canceled = false;
}

void ScriptedInput::FingerMove(int fingerId, Vector2 position) {
    if (Finger* finger = FindFinger(fingerId); finger && finger->down) finger->position = position;
}

void ScriptedInput::FingerUp(int fingerId, Vector2 position) {
    Finger* finger = FindFinger(fingerId);
    if (!finger || !finger->down) return;
    finger->position = position;
    // The began flag is left alone: Sample tests ended first, so a tap within one frame reports
    // Ended.
    finger->down = false;
    finger->ended = true;
}

void ScriptedInput::FingerCancel(int fingerId) {
    Finger* finger = FindFinger(fingerId);
    if (!finger || !finger->down) return;
    finger->down = false;
    finger->ended = true;
    finger->canceled = true;
}

void ScriptedInput::Press(Switch& state) {
    // A repeated press of a held switch adds no second down edge.
    if (state.held) return;
    state.held = true;
    state.pressed = true;
}

void ScriptedInput::Release(Switch& state) {
    if (!state.held) return;
    state.held = false;
    state.released = true;
}

// Turns a switch into the three frame flags and uses up its edges. Released and pressed again
// within one frame, it has held, pressed and released all true, so down, held and up are all
// reported.
void ScriptedInput::Deliver(Switch& state, bool& down, bool& held, bool& up) {
    // Pressed and released within the frame: only the release is seen.
    down = state.pressed && state.held;
    held = state.held;
    up = state.released;
    state.pressed = state.released = false;
}

void ScriptedInput::MouseDown(Vector2 position, int button) {
    mousePosition_ = position;
    if (ValidButton(button)) Press(mouse_[button]);
}

void ScriptedInput::MouseMove(Vector2 position) { mousePosition_ = position; }

void ScriptedInput::MouseUp(Vector2 position, int button) {
    mousePosition_ = position;
    if (ValidButton(button)) Release(mouse_[button]);
}

void ScriptedInput::KeyDown(KeyCode key) {
    if (ValidKey(key)) Press(keys_[KeyIndex(key)]);
}

void ScriptedInput::KeyUp(KeyCode key) {
    if (ValidKey(key)) Release(keys_[KeyIndex(key)]);
}

void ScriptedInput::Sample(InputFrame& frame) {
    // The old touches become the baseline for deltas. A moved-from vector has no promised
    // contents, hence the clear that follows.
    std::vector<Touch> previous = std::move(frame.touches);
    frame.touches.clear();
    for (Finger& finger : fingers_) {
        // Touches that had ended do not count as a baseline, so a reused finger id starts with a
        // zero delta instead of a jump from the old position.
        auto before = std::find_if(previous.begin(), previous.end(), [&](const Touch& t) {
            return t.fingerId == finger.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        bool wasReported = before != previous.end();
        if (!finger.down && !finger.ended) continue;
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        // A finger last reported at (10, 10) and now at (13, 10) gets (3, 0) and, with no flag
        // set, the phase Moved.
        touch.deltaPosition = wasReported ? finger.position - before->position : Vector2{};
        if (finger.ended) touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (finger.began) touch.phase = TouchPhase::Began;
        else touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        frame.touches.push_back(touch);
        finger.began = finger.ended = finger.canceled = false;
    }
    // Lifted fingers go only after the loop has reported their end once.
    std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
    frame.touchSupported = touchSupported_;

    frame.mousePosition = mousePosition_;
    for (std::size_t b = 0; b < 3; ++b) {
        // Plain bools are needed because a bitset element is a proxy that cannot bind to bool&.
        bool down = false, held = false, up = false;
        Deliver(mouse_[b], down, held, up);
        frame.mouseDown[b] = down;
        frame.mouseHeld[b] = held;
        frame.mouseUp[b] = up;
    }
    for (std::size_t k = 0; k < std::size(keys_); ++k) {
        bool down = false, held = false, up = false;
        Deliver(keys_[k], down, held, up);
        frame.keysDown[k] = down;
        frame.keysHeld[k] = held;
        frame.keysUp[k] = up;
    }
}

}  // namespace Engine
