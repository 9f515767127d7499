#pragma once
// Input: touches, mouse button 0 and keys, sampled once per frame before anything else runs.

#include <bitset>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. Positions in pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    /// Movement since the previous sample.
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Return, Space, Backspace, Tab, Delete, BackQuote,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// The state one sample delivers: what every component sees during that frame.
struct InputFrame {
    std::vector<Touch> touches;
    bool touchSupported = false;
    std::bitset<3> mouseDown;
    std::bitset<3> mouseHeld;
    std::bitset<3> mouseUp;
    Vector2 mousePosition{};
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysDown;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysHeld;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysUp;
};

/// Where samples come from: the platform's events in the window modes, a script headless.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Writes the next sample into `frame`, which holds the previous sample on entry.
    virtual void Sample(InputFrame& frame) = 0;
};

/// The sampled input. Main thread only. A press and a release within one frame report only the release.
class Input {
public:
    [[nodiscard]] static int TouchCount() noexcept;
    /// The i-th touch of this frame; std::out_of_range outside [0, TouchCount).
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static bool TouchSupported() noexcept;
    [[nodiscard]] static bool GetMouseButtonDown(int button) noexcept;
    [[nodiscard]] static bool GetMouseButton(int button) noexcept;
    [[nodiscard]] static bool GetMouseButtonUp(int button) noexcept;
    [[nodiscard]] static Vector2 MousePosition() noexcept;
    [[nodiscard]] static bool GetKeyDown(KeyCode key) noexcept;
    [[nodiscard]] static bool GetKey(KeyCode key) noexcept;
    [[nodiscard]] static bool GetKeyUp(KeyCode key) noexcept;

    /// Installs the source the player samples (owned here); null samples nothing new.
    static void SetSource(std::unique_ptr<InputSource> source);
    /// The installed source, or null. Borrowed.
    [[nodiscard]] static InputSource* Source() noexcept;
    /// Frame phase 1 (the player calls it).
    static void Sample();
    /// Back to no input and no source.
    static void Reset();
};

/// A source driven by calls: what the test host and headless runs use. Events queue until the next sample.
class ScriptedInput final : public InputSource {
public:
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void FingerCancel(int fingerId);
    void MouseDown(Vector2 position, int button = 0);
    void MouseMove(Vector2 position);
    void MouseUp(Vector2 position, int button = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void SetTouchSupported(bool supported) noexcept { touchSupported_ = supported; }

    void Sample(InputFrame& frame) override;

private:
    struct Finger {
        int id = 0;
        Vector2 position{};
        bool down = false;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };
    struct Switch {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    Finger* FindFinger(int fingerId);
    static void Press(Switch& state);
    static void Release(Switch& state);
    static void Deliver(Switch& state, bool& down, bool& held, bool& up);

    std::vector<Finger> fingers_;
    Switch mouse_[3];
    Vector2 mousePosition_{};
    Switch keys_[static_cast<std::size_t>(KeyCode::Count)];
    bool touchSupported_ = false;
};

}  // namespace Engine
