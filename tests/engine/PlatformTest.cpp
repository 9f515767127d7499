// The platform owner's life cycle and the frame pacer's deadline grid.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "base/Errors.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"

namespace Engine {
namespace {

TEST(Platform, OffscreenContextReportsItsSizeAndIsOneAtATime) {
    // Declared outside the inner scope so that the old number can still be compared once its
    // context is gone.
    std::uint64_t first = 0;
    {
        // Creating the platform also sets the Screen size, which the next checks read without
        // calling SetSize.
        Platform platform(PlatformOptions{PlatformMode::Offscreen, 200, 300});
        ASSERT_TRUE(platform.HasGraphics());
        EXPECT_EQ(Screen::Width(), 200);
        EXPECT_EQ(Screen::Height(), 300);
        first = Platform::ContextGeneration();
        EXPECT_NE(first, 0u);
        EXPECT_THROW(Platform(PlatformOptions{PlatformMode::Offscreen, 10, 10}), InvalidOperationError);
        // Default options ask for no graphics, so this one does not compete for the single
        // context.
        Platform headless(PlatformOptions{});
        EXPECT_FALSE(headless.HasGraphics()) << "headless platforms may live beside it";
    }
    EXPECT_EQ(Platform::ContextGeneration(), 0u) << "no context after teardown";
    // Works only because the block above destroyed the first platform; two graphics platforms at
    // once would throw.
    Platform again(PlatformOptions{PlatformMode::Offscreen, 20, 20});
    EXPECT_NE(Platform::ContextGeneration(), first) << "objects of the old context must not be deleted in this one";
    Screen::ResetForTests();
}

TEST(Platform, WindowEventsBecomeFocusAndQuitNotices) {
    // Created before any push, as it has to set up SDL before events can be queued and polled.
    Platform platform(PlatformOptions{PlatformMode::Offscreen, 64, 64});
    std::vector<bool> focus;
    auto token = Application::FocusChanged().Subscribe([&](bool focused) { focus.push_back(focused); });
    // An ASSERT inside a lambda leaves only the lambda, not the test. SDL_PushEvent returns a
    // negative number on failure, and 0 when a filter dropped the event.
    auto push = [&](Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    int forwarded = 0;
    platform.PollEvents([&](const SDL_Event& event) {
        // Counts only the two focus events, because creating a window can queue events of its own
        // that the handler would see as well.
        forwarded += event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                       event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // Lost comes before gained: the notices keep the order of the queue.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(forwarded, 2) << "the handler still sees every event";
    EXPECT_FALSE(Application::IsQuitRequested());
    push(SDL_WINDOWEVENT_CLOSE);
    // Polling without a handler must still turn the close event into a quit request.
    platform.PollEvents();
    EXPECT_TRUE(Application::IsQuitRequested());
    // The subscription captures a local vector by reference, while the event source outlives this
    // test, so it has to be removed before the vector goes.
    Application::FocusChanged().Unsubscribe(token);
    Application::ResetForTests();
    Screen::ResetForTests();
}

TEST(Platform, PacerKeepsAGridOfDeadlinesAndRestartsItWhenFarBehind) {
    using namespace std::chrono_literals;
    struct Step {
        std::chrono::milliseconds now;
        int fps;
        std::chrono::milliseconds delay;
    };
    // 50 fps: one frame every 20 ms.
    const Step steps[] = {
        {0ms, 50, 0ms},     // first frame anchors the grid
        {5ms, 50, 15ms},    // a quick frame waits for the 20 ms deadline
        {20ms, 50, 20ms},   // next deadline at 40
        {45ms, 50, 15ms},   // a slow frame (deadline 60) is made up without shifting the grid
        {200ms, 50, 0ms},   // far behind: no burst of catch-up frames, a new grid from here
        {205ms, 50, 15ms},  // deadline 220
        {210ms, 0, 0ms},    // unpaced
        {215ms, 50, 0ms},   // paced again: anchors anew
    };
    // One pacer runs through all rows, so each answer depends on the rows before it. The deadlines
    // go 20, 40, 60; at 45 ms the wait is 60 - 45 = 15. At 200 ms the next deadline of 80 is long
    // past, so the grid restarts there and 205 ms waits for 220.
    FramePacer pacer;
    // The time is passed in, so no real waiting takes place and any fixed start point will do.
    const FramePacer::Clock::time_point start{};
    for (const Step& s : steps) {
        const auto delay = pacer.NextDelay(start + s.now, s.fps);
        // Adding half a millisecond before the truncating cast rounds to the nearest one, so a
        // delay of 14.9999 ms still compares equal to 15.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(delay + 500us), s.delay) << s.now.count();
    }
}

}  // namespace
}  // namespace Engine
