/*
 * Updates bars in three passes whose order matters: the fill moves first, then the milestone
 * points and the image both read the moved value, so they agree within a frame.
 */
#include "ui/BarUISystem.h"

#include <cmath>

#include "engine/Time.h"
#include "ui/BarComponents.h"
#include "ui/ImageComponents.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

void BarUISystem::Update() {
    const float dt = Engine::Time::Delta();
    Q().For([dt](BarComp& bar) {
        const float step = bar.fillSpeed * dt;
        const float difference = bar.targetFillAmount - bar.currentFillAmount;
        // Snapping within one step prevents overshoot. At speed 2 and a frame of 0.1 the step is
        // 0.2, so a fill going from 0.5 to 1 passes about 0.7 and 0.9, then lands on 1.
        if (std::abs(difference) <= step) bar.currentFillAmount = bar.targetFillAmount;
        else bar.currentFillAmount += difference >= 0.0f ? step : -step;
    });

    Q().For([](BarComp& bar, BarPointsComp& points) {
        int count = 0;
        // Only leading thresholds count: a later one is not reached while an earlier one is unmet.
        while (count < static_cast<int>(points.pointsFillAmounts.size()) &&
               points.pointsFillAmounts[static_cast<std::size_t>(count)] <= bar.currentFillAmount)
            ++count;
        // Thresholds 0.3, 0.6 and 0.9 with a fill of 0.7 give a count of 2; an unchanged count
        // skips the points.
        if (count == points.nActivePoints) return;
        points.nActivePoints = count;
        for (std::size_t i = 0; i < points.points.size(); ++i) {
            const Ecs::Entity point = points.points[i];
            auto& ui = point.GetComponent<UIStateComp>();
            const int state = static_cast<int>(i) < count ? UIStateComp::ACTIVE_STATE : UIStateComp::INACTIVE_STATE;
            if (ui.state == state) continue;
            ui.state = state;
            point.AddComponent(UIStateChangedComp{});
        }
    });

    Q().For([](BarComp& bar, ImageComp& image) {
        if (Engine::Image* shown = image.image.Get()) shown->fillAmount = bar.currentFillAmount;
    });
}

}  // namespace Tavro::UI
