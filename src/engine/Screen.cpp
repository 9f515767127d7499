/*
 * Keeps the display values in one function-local static that the getters read and the player's
 * setters change. The setters correct out-of-range sizes and densities on the way in, so the
 * getters need no checks.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace Engine {
namespace {

// A phone-shaped portrait default: the game is laid out for it.
struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 0.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

int Screen::Width() { return GetState().width; }
int Screen::Height() { return GetState().height; }
float Screen::Dpi() { return GetState().dpi; }
ScreenOrientation Screen::Orientation() { return GetState().orientation; }

void Screen::SetSize(int width, int height) {
    GetState().width = std::max(1, width);
    GetState().height = std::max(1, height);
}

// The test is also false for NaN, which is therefore stored as 0.
void Screen::SetDpi(float dpi) { GetState().dpi = dpi > 0.0f ? dpi : 0.0f; }
void Screen::SetOrientation(ScreenOrientation orientation) { GetState().orientation = orientation; }
void Screen::ResetForTests() { GetState() = State{}; }

}  // namespace Engine
