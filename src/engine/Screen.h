#pragma once
// The display's size, density and orientation as the player last reported them.

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Screen values in pixels. Main thread only. The player (window loop or test host) sets them.
class Screen {
public:
    /// Width in pixels, never 0.
    [[nodiscard]] static int Width();
    /// Height in pixels, never 0.
    [[nodiscard]] static int Height();
    /// Dots per inch; 0 when unknown.
    [[nodiscard]] static float Dpi();
    [[nodiscard]] static ScreenOrientation Orientation();

    /// Sets the size; values below 1 are stored as 1 so that divisions by the size stay defined.
    static void SetSize(int width, int height);
    /// Sets the density; negative values are stored as 0 (unknown).
    static void SetDpi(float dpi);
    static void SetOrientation(ScreenOrientation orientation);

    /// Back to the defaults (1080 x 1920 portrait, dpi unknown).
    static void ResetForTests();
};

}  // namespace Engine
