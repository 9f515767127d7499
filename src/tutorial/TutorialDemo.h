#pragma once
// TutorialDemo: a scene component that runs the tap, swipe and drag tutorial steps one after another on one
// target, for trying them out in the player.

#include <memory>
#include <optional>

#include "ecs/World.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "tutorial/DragAndDropTutorial.h"
#include "tutorial/SwipeTutorial.h"
#include "tutorial/TapTutorial.h"

namespace Tavro::Tutorial {

/// Binds the scene's entity objects (the hand) into a world of its own when it wakes, then cycles: tap the
/// target, swipe up from it, drag it to the right; each step starts when the previous one is done. Its points
/// are fractions of the screen, taken when each step starts. While dragging, the target follows finger 0.
class TutorialDemo : public Engine::SceneComponent {
public:
    enum class Step { Tap = 0, Swipe = 1, Drag = 2 };

    /// The target the steps point at (a rect of a screen-space overlay canvas).
    Engine::Ref<Engine::RectTransform> target;
    /// Names the current step; optional.
    Engine::Ref<Engine::Text> label;

    TutorialDemo() = default;
    /// Copies the authored fields only; a copy binds its own world when it wakes.
    TutorialDemo& operator=(const TutorialDemo& other) noexcept;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] Step CurrentStep() const noexcept { return step_; }
    [[nodiscard]] Ecs::World* World() const noexcept { return world_.get(); }

    /// Where the target rests in the tap and swipe steps, and where the drag starts: (0.5, 0.45) of the screen.
    [[nodiscard]] static Engine::Vector2 TargetRest();

    ENGINE_REFLECT(TutorialDemo, target, label)

private:
    void Begin(Step step);
    void PlaceTarget(Engine::Vector2 screenPos);

    std::unique_ptr<Ecs::World> world_;
    Step step_ = Step::Tap;
    std::optional<kq_tutorial_test::TapTutorial> tap_;
    std::optional<kq_tutorial_test::SwipeTutorial> swipe_;
    std::optional<DragAndDropTutorial> drag_;
};

}  // namespace Tavro::Tutorial

ENGINE_COMPONENT(Tavro::Tutorial::TutorialDemo, "TutorialDemo");
