// Compiled into every test binary: tests run on machines without a display or a sound card, so SDL gets its
// offscreen video and dummy audio drivers unless the caller chose others.
#include <cstdlib>

namespace {
const bool g_environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
