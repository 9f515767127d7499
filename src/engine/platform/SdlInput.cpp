/*
 * Turns SDL mouse, touch and key events into calls on a ScriptedInput, which holds them until
 * Sample has it fill the InputFrame. OnEvent converts positions to bottom-left pixels, maps
 * buttons and keys to the engine's numbering and drops what has no match. Touches first pass
 * through the fingers table, so a finger keeps one small id from press to release. An event has to
 * arrive before the Sample that should report it.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Screen.h"

namespace Engine {
namespace {

// Letters, digits and F1 to F12 are mapped by offset, so these KeyCode ranges must stay
// consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. A key not
// covered gives None, which OnEvent ignores.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// SDL's window coordinates (points, y down) to screen pixels (origin bottom-left, y up).
Vector2 MouseToScreen(std::uint32_t windowId, int x, int y) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // With the window gone or its size zero, the scale stays 1 and nothing is divided by zero.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(w);
            scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(h);
        }
    }
    // With an 800x600 point window on a 1600x1200 pixel screen the scale is 2, so (100, 50)
    // becomes (200, 1100).
    return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::Height()) - static_cast<float>(y) * scaleY};
}

// SDL gives touches as fractions of the window with y down, so no window lookup is needed: (0.25,
// 0.25) on 1600x1200 becomes (400, 900).
Vector2 TouchToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

}  // namespace

// Returns the finger's slot, or -1 for an unknown finger unless create is set. Slots are reused
// but never erased, since erasing would renumber fingers still down: with {7, 9}, lifting 7 leaves
// {-1, 9}, and a new finger 12 takes slot 0 while 9 keeps 1.
int SdlInput::FingerIndex(std::int64_t sdlFinger, bool create) {
    auto it = std::find(fingers.begin(), fingers.end(), sdlFinger);
    if (it != fingers.end()) return static_cast<int>(it - fingers.begin());
    if (!create) return -1;
    it = std::find(fingers.begin(), fingers.end(), -1);
    if (it != fingers.end()) {
        *it = sdlFinger;
        return static_cast<int>(it - fingers.begin());
    }
    fingers.push_back(sdlFinger);
    return static_cast<int>(fingers.size()) - 1;
}

void SdlInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            script.MouseMove(MouseToScreen(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers buttons from 1 (left, middle, right); the engine has 0 left, 1 right, 2 middle.
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            // Further buttons, such as the side ones, have no engine number.
            if (button < 0) break;
            const Vector2 at = MouseToScreen(event.button.windowID, event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                script.MouseDown(at, button);
            } else {
                script.MouseUp(at, button);
            }
            break;
        }
        case SDL_FINGERDOWN:
            script.FingerDown(FingerIndex(event.tfinger.fingerId, true),
                              TouchToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Motion never claims a slot; a finger whose press was not seen is ignored.
            if (int id = FingerIndex(event.tfinger.fingerId, false); id >= 0) {
                script.FingerMove(id, TouchToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (int id = FingerIndex(event.tfinger.fingerId, false); id >= 0) {
                script.FingerUp(id, TouchToScreen(event.tfinger.x, event.tfinger.y));
                // Freed only after FingerUp has been given the id, so the next press can take it.
                fingers[static_cast<std::size_t>(id)] = -1;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat events of a held key are dropped, or each would count as another press.
            if (event.key.repeat == 0) {
                if (KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None) script.KeyDown(key);
            }
            break;
        case SDL_KEYUP:
            if (KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None) script.KeyUp(key);
            break;
        default: break;
    }
}

void SdlInput::Sample(InputFrame& frame) {
    // Asked at every sample, so a touch device that appears later is noticed; the device count is
    // queried only once SDL's video is up.
    script.SetTouchSupported(SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0);
    script.Sample(frame);
}

}  // namespace Engine
