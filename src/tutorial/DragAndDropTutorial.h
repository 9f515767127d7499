#pragma once
// DragAndDropTutorial: a tutorial step that shows the hand dragging along a screen path and, when forcing, turns
// the player's drag into a scripted finger 0 that can only move forward along that path.

#include <cstdint>
#include <vector>

#include "core/PathWalker2D.h"
#include "engine/math/Vector2.h"
#include "input/Finger.h"

namespace Tavro::Ecs {
class World;
}

namespace Tavro::Tutorial {

struct TutorialHandComp;

/// A plain object its owner calls once per frame, after the finger sample (Update). The path runs from the
/// dragged object to its destination in screen pixels and needs at least two points; speeds, range and radii
/// are given in centimetres and converted with the screen density at construction. The world is borrowed and
/// must outlive the tutorial.
///
/// Only a forced drag ends by itself (`done`, one Update after the scripted release); without forcing the owner
/// decides completion and uses the tutorial for the hand alone.
class DragAndDropTutorial {
public:
    enum class State : std::int32_t { Down = 0, Drag = 1, Done = 2 };

    DragAndDropTutorial(Ecs::World& world, std::vector<Engine::Vector2> pathScreen, bool forceInput,
                        bool forceOnlyDragObject, float handMaxSpeedInCM, float handMinSpeedInCM, float maxRangeInCM,
                        float returnSpeedMultiplier, float minDistanceToTargetPointInCM,
                        float minDistanceToEndPosInCM);

    /// Forces the input (when `forceInput`), then swallows resting touches away from the path's start (when
    /// `forceOnlyDragObject`; while forcing, only before the drag has started), then animates the hand.
    void Update();

    /// Down: a press near the path's start becomes a scripted touch-down exactly there; anything else is
    /// swallowed. Drag: the scripted finger follows the real one to the nearest path point, forward only, and is
    /// released exactly at the path's end when the real finger lifts near it; it is finger 0 for the rest of
    /// every Drag frame. Done: sets `done`.
    void ForceInput();

    /// Per hand entity: walks the hand, pressed, from the start walker to the path's end at a speed that grows
    /// with the path's length, then glides it back, hovering, to the start walker.
    void UpdateHand();

    /// Set one Update after the scripted release; never cleared.
    bool done = false;
    /// Borrowed: where the hand entities live.
    Ecs::World* world = nullptr;
    std::vector<Engine::Vector2> pathScreen;
    Core::PathWalker2D handCurrentPosPathWalker{};
    /// Where the hand's demonstration starts: the path's start, or while forcing where the drag got to.
    Core::PathWalker2D handStartPosPathWalker{};
    float handMaxSpeedInScreen = 0.0f;
    float handMinSpeedInScreen = 0.0f;
    /// The path length at which the hand reaches its top speed.
    float maxRangeInScreen = 0.0f;
    /// The hand glides back to the start.
    bool handInReturnState = false;
    /// Return speed = top speed × this.
    float returnSpeedMultiplier = 2.0f;
    float minDisToTargetPointInScreenSpace = 0.0f;
    float minDisToEndPosInScreenSpace = 0.0f;
    /// The scripted finger 0 while forcing.
    Input::Finger forceInputFakeFinger{};
    /// The furthest point the forced drag has reached.
    Core::PathWalker2D forceInputLastPosPathWalker{};
    State forceInputState = State::Down;
    bool forceInput = false;
    bool forceOnlyDragObject = false;

private:
    void ForceDown(const Input::Finger& finger);
    void ForceDrag(const Input::Finger& finger);
    [[nodiscard]] bool NearStart(Engine::Vector2 screenPos) const;
    void StepHand(TutorialHandComp& hand);
};

}  // namespace Tavro::Tutorial
