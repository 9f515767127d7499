#pragma once
// The console's "Performance" tab: frame rates over the last 32 frames, the last second and the last 10 s.

#include <array>
#include <limits>
#include <string>

#include "devui/DevUITabBase.h"

namespace Tavro::DevelopmentUI {

class PerformanceTab final : public DevUITabBase {
public:
    static constexpr int kSamples = 32;

    /// Records the frame's scaled time and advances the timers.
    void Update() override;
    void OnGUI(int width, int height) override;

    /// The four lines the tab shows for a frame of `frameTime` seconds, advancing the 1 s mean and the 10 s
    /// minimum as drawing does (so call it once per frame).
    [[nodiscard]] std::array<std::string, 4> NextLines(float frameTime);
    /// Sum of the samples / 32; unrecorded slots count as 0.
    [[nodiscard]] static float Mean(const std::array<float, kSamples>& samples) noexcept;
    /// One digit after the point and no integer digit below 1 (".5", "60.0"); an infinite rate (a frame time of
    /// 0, as while paused) reads "Infinity".
    [[nodiscard]] static std::string FormatFps(float value);

    std::array<float, kSamples> deltaTimeSamples{};
    int sampleIdx = 0;
    float meanUpdateTimer = 0.0f;
    float minFpsTimer = 0.0f;
    float oldMean = 0.0f;
    float minFps = std::numeric_limits<float>::max();
};

}  // namespace Tavro::DevelopmentUI
