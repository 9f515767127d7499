// SDL events into Input samples: coordinates, button and key mapping, finger ids and per-frame flags.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "engine/Screen.h"
#include "engine/platform/SdlInput.h"

namespace Engine {
namespace {

// Builds a press or release as SDL would report it, in window pixels with y growing downwards.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels, so the tests
// expect them scaled by the screen size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the key symbol is set, not the scancode, so these tests cover mapping by symbol.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The screen is 200 by 100, and each expected position depends on that: y is flipped against the
// height of 100 and finger fractions are multiplied by both sides.
class PlatformSdlInput : public ::testing::Test {
protected:
    PlatformSdlInput() { Screen::SetSize(200, 100); }
    ~PlatformSdlInput() override { Screen::ResetForTests(); }

    // Plays one frame: all events go in first, then a single Sample turns them into the frame's
    // state. The result is a copy, so it keeps its values when the next call updates the shared
    // frame.
    InputFrame Sample(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input.OnEvent(e);
        input.Sample(frame);
        return frame;
    }

    // Lives for the whole test, so held buttons and finger ids carry over from one sampled frame
    // to the next.
    SdlInput input;
    InputFrame frame;
};

TEST_F(PlatformSdlInput, MousePressDragAndReleaseArriveInTheirFrames) {
    // SDL's y of 20 from the top becomes 100 - 20 = 80 from the bottom.
    InputFrame f = Sample({Motion(10, 20), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)});
    EXPECT_TRUE(f.mouseDown[0]);
    EXPECT_TRUE(f.mouseHeld[0]);
    EXPECT_TRUE(MathTest::Near(Vector3(f.mousePosition), {10, 80, 0})) << "origin at the bottom left";
    // Motion alone: the down flag lasts one frame only, while held stays set until the release.
    f = Sample({Motion(50, 60)});
    EXPECT_FALSE(f.mouseDown[0]);
    EXPECT_TRUE(f.mouseHeld[0]);
    EXPECT_TRUE(MathTest::Near(Vector3(f.mousePosition), {50, 40, 0}));
    f = Sample({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60)});
    EXPECT_FALSE(f.mouseHeld[0]);
    EXPECT_TRUE(f.mouseUp[0]);
    f = Sample({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
                MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1)});
    EXPECT_FALSE(f.mouseDown[1]) << "a press and a release within one frame report only the release";
    EXPECT_TRUE(f.mouseUp[1]);
    // The left button's up flag from the frame before must be gone by now.
    EXPECT_FALSE(f.mouseUp[0]);
}

TEST_F(PlatformSdlInput, FingersGetSmallIdsAndPhases) {
    // SDL's finger ids can be large, so each finger gets a small one in order of arrival. The
    // first lands at x = 0.25 * 200 = 50 and y = 100 - 0.5 * 100 = 50.
    InputFrame f = Sample({Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(MathTest::Near(Vector3(f.touches[0].position), {50, 50, 0}));
    f = Sample({Finger(SDL_FINGERMOTION, 7001, 0.25f, 0.0f), Finger(SDL_FINGERUP, 9002, 0.5f, 0.5f)});
    // A lifted finger stays in the list for the frame in which it ends, so game code can see the
    // Ended phase.
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    EXPECT_TRUE(MathTest::Near(Vector3(f.touches[0].position), {50, 100, 0}));
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Ended);
    // The ended touch is dropped now, which frees id 1 for the new finger. The first finger sent
    // no event but is still down, so it is reported as Stationary.
    f = Sample({Finger(SDL_FINGERDOWN, 1234, 0.0f, 0.0f)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f.touches[1].fingerId, 1) << "the freed id is reused";
}

TEST_F(PlatformSdlInput, KeysMapToKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (Case c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_7, KeyCode::Alpha7},
                   Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_LCTRL, KeyCode::LeftControl},
                   Case{SDLK_LSHIFT, KeyCode::LeftShift}, Case{SDLK_F5, KeyCode::F5}}) {
        // The key arrays are indexed by the numeric value of the KeyCode.
        const auto index = static_cast<std::size_t>(c.key);
        InputFrame f = Sample({Key(SDL_KEYDOWN, c.sdl)});
        EXPECT_TRUE(f.keysDown[index] && f.keysHeld[index]) << static_cast<int>(c.sdl);
        // The release also leaves the key up before the next row uses the same input object.
        f = Sample({Key(SDL_KEYUP, c.sdl)});
        EXPECT_TRUE(f.keysUp[index] && !f.keysHeld[index]) << static_cast<int>(c.sdl);
    }
}

}  // namespace
}  // namespace Engine
