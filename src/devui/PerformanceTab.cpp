/*
 * Keeps a ring of 32 frame times and turns it into four lines of frame rates. Update stores one
 * sample and feeds two timers; NextLines, called by OnGUI, spends those timers, so the one-second
 * mean and the ten-second minimum move on only when the lines are built.
 */
#include "devui/PerformanceTab.h"

#include <cmath>
#include <fmt/format.h>
#include <numeric>

#include "engine/Time.h"
#include "engine/render/GuiLayout.h"

namespace Tavro::DevelopmentUI {

void PerformanceTab::Update() {
    const float dt = Engine::Time::Delta();
    deltaTimeSamples[static_cast<std::size_t>(sampleIdx)] = dt;
    sampleIdx = (sampleIdx + 1) % kSamples;
    minFpsTimer += dt;
    meanUpdateTimer += dt;
}

float PerformanceTab::Mean(const std::array<float, kSamples>& samples) noexcept {
    return std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(kSamples);
}

std::string PerformanceTab::FormatFps(float value) {
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    if (std::isnan(value)) return "NaN";
    std::string text = fmt::format("{:.1f}", value);
    // No integer digit below 1: "0.5" reads ".5".
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return text;
}

std::array<std::string, 4> PerformanceTab::NextLines(float frameTime) {
    const float mean = Mean(deltaTimeSamples);
    const float fps = 1.0f / frameTime;
    // Subtracting 1 keeps the remainder: 1.02 leaves 0.02 for the next interval.
    if (meanUpdateTimer > 1.0f) {
        meanUpdateTimer -= 1.0f;
        oldMean = 1.0f / mean;
    }
    if (minFpsTimer > 10.0f) {
        minFpsTimer = 0.0f;
        // The largest float makes the min below take this frame's rate, so the window restarts
        // every ten seconds instead of sliding.
        minFps = std::numeric_limits<float>::max();
    }
    minFps = std::min(fps, minFps);
    return {"Mean FPS: " + FormatFps(1.0f / mean), "FPS: " + FormatFps(fps), "1 Sec Mean FPS: " + FormatFps(oldMean),
            "Min FPS Last 10 Sec: " + FormatFps(minFps)};
}

void PerformanceTab::OnGUI(int, int) {
    for (const std::string& line : NextLines(Engine::Time::Delta())) Engine::GuiLayout::Label(line);
}

}  // namespace Tavro::DevelopmentUI
