/*
 * Reduces one sample's move, in inches, to one of four directions. Between calls, done carries the
 * state of once mode and lastSwipeDirection that of repeat mode. In once mode the touch-down
 * sample must be passed in too, or done stays set from the touch before.
 */
#include "input/SwipeDetector.h"

#include <cmath>

namespace Tavro::Input {

Engine::Vector2Int SwipeResult::DirVec2i() const noexcept {
    switch (swipeDirection) {
        case SwipeDirection::Left: return {-1, 0};
        case SwipeDirection::Right: return {1, 0};
        case SwipeDirection::Up: return {0, 1};
        case SwipeDirection::Down: return {0, -1};
        default: return {0, 0};
    }
}

SwipeDetector SwipeDetector::New(bool detectSwipeOnce, float thresholdInInch) noexcept {
    SwipeDetector detector;
    detector.detectSwipeOnce = detectSwipeOnce;
    detector.thresholdInInch = thresholdInInch;
    return detector;
}

SwipeResult SwipeDetector::DetectSwipe(const Finger& finger) {
    if (finger.downThisFrame && !finger.onUI) done = false;
    if (!finger.down || finger.inputStartedOnUI || done) return {};
    const float dpi = Finger::DPI();
    const float dx = (finger.pos.x - finger.oldPos.x) / dpi;
    const float dy = (finger.pos.y - finger.oldPos.y) / dpi;
    // Each axis is tested alone: at 128 dpi and a threshold of 0.1, one axis must move more than
    // 12.8 points, so a diagonal of (10, 10) is no swipe.
    if (!(std::fabs(dx) > thresholdInInch) && !(std::fabs(dy) > thresholdInInch)) return {};
    if (detectSwipeOnce) done = true;
    SwipeDirection direction;
    if (std::fabs(dx) > std::fabs(dy)) direction = dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    else direction = dy < 0 ? SwipeDirection::Down : SwipeDirection::Up;
    // Returns before lastSwipeDirection is consulted, so successive touches can report the same
    // direction.
    if (detectSwipeOnce) return {direction};
    if (direction == lastSwipeDirection) return {};
    lastSwipeDirection = direction;
    return {direction};
}

}  // namespace Tavro::Input
