#pragma once
// SwipeDetector: turns one sample's finger movement past a threshold into a swipe direction.

#include "input/Finger.h"
#include "input/SwipeResult.h"

namespace Tavro::Input {

/// A value its owner keeps and updates in place with DetectSwipe once per sample. The threshold applies to one
/// sample's movement, not to the distance since touch-down.
///
/// Once mode reports one swipe per touch (a touch-down not over UI re-arms it). Repeat mode reports a direction
/// only when it differs from the last one reported, which no new touch resets.
struct SwipeDetector {
    float thresholdInInch = 0.0f;
    bool detectSwipeOnce = false;
    bool done = false;
    SwipeDirection lastSwipeDirection = SwipeDirection::None;

    [[nodiscard]] static SwipeDetector New(bool detectSwipeOnce, float thresholdInInch) noexcept;
    /// None unless the finger is down, its touch began off UI, and this sample moved more than the threshold on
    /// an axis; the larger axis wins and a tie goes vertical.
    [[nodiscard]] SwipeResult DetectSwipe(const Finger& finger);
};

}  // namespace Tavro::Input
