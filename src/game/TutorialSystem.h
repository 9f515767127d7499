#pragma once
// TutorialSystem: the first-level tutorial. Two taps are taught: one that shoots the hook at a first cell, one that
// puts the taken cubes in front of a second; every other touch is swallowed until both are done.

#include <memory>

#include "core/Routine.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Game {

/// Runs only in levels whose scene holds a tutorial hand (TutorialHandComp); elsewhere the routine ends at its
/// first step without touching input. The targets are the entities tagged "First" and "Second"; the highlight
/// canvas (HighlightUIComp) is optional.
class TutorialSystem : public Tavro::Ecs::SystemBase {
public:
    /// Level start step: makes the routine; its first step runs in the first Update.
    void Awake();
    /// First of the gameplay systems in the frame step: steps the routine, which may clear the frame's fingers
    /// before the game input reads them. Nothing once the routine has ended (or before Awake).
    void Update();

    /// Whether a lift of finger 0 now would fire the hook: the game input's own conditions (state Game, no shot
    /// requested or travelling, a hook free to fire, the fall finished, a move left or cubes to put, no blast
    /// waiting for its cell). A tutorial tap that the game would refuse is swallowed instead.
    [[nodiscard]] bool ShotAcceptedNow();
    /// Whether finger 0 lies over `cell` on the plane z = 0 and the game would take the shot now.
    [[nodiscard]] bool TapOnCell(Engine::Vector2Int cell);

    /// The tap routine; see the class comment.
    [[nodiscard]] Engine::Enumerator TutorialRoutine();

    std::unique_ptr<Tavro::Core::Routine> tutorialRoutine;
    /// True during the one-second blocks before each step, while every touch is cleared.
    bool blocking = false;
    /// World size of the highlighted box around a target.
    Engine::Vector3 size{1.0f, 1.0f, 1.0f};
};

}  // namespace Game
