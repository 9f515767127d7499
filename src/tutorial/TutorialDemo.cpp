#include "tutorial/TutorialDemo.h"

#include <vector>

#include "bridge/GameObjectEntityCreation.h"
#include "engine/Screen.h"
#include "input/FingerInput.h"

namespace Tavro::Tutorial {

namespace {

Engine::Vector2 ScreenPoint(float x, float y) {
    return {x * static_cast<float>(Engine::Screen::Width()), y * static_cast<float>(Engine::Screen::Height())};
}

}  // namespace

TutorialDemo& TutorialDemo::operator=(const TutorialDemo& other) noexcept {
    if (this == &other) return *this;
    SceneComponent::operator=(other);
    target = other.target;
    label = other.label;
    return *this;
}

Engine::Vector2 TutorialDemo::TargetRest() { return ScreenPoint(0.5f, 0.45f); }

void TutorialDemo::Awake() {
    world_ = std::make_unique<Ecs::World>(64);
    EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(*world_);
    Begin(Step::Tap);
}

void TutorialDemo::OnDestroy() {
    // The steps borrow the world.
    tap_.reset();
    swipe_.reset();
    drag_.reset();
    world_.reset();
}

void TutorialDemo::Begin(Step step) {
    step_ = step;
    tap_.reset();
    swipe_.reset();
    drag_.reset();
    const Engine::Vector2 rest = TargetRest();
    switch (step) {
        case Step::Tap:
            // Forced: a press off the target reaches nobody. radius 0.6 cm, hover and press 0.5 s each.
            tap_.emplace(*world_, rest, true, 0.6f, 0.5f, 0.5f);
            if (label) label->text = "TAP";
            break;
        case Step::Swipe:
            swipe_.emplace(*world_, Engine::Vector2Int{0, 1},
                           std::vector<Engine::Vector2>{rest, ScreenPoint(0.5f, 0.6f)}, 3.0f);
            if (label) label->text = "SWIPE " + swipe_->text;
            break;
        case Step::Drag:
            // Forced, resting touches away from the target swallowed; hand 1 to 3 cm/s over 4 cm.
            drag_.emplace(*world_, std::vector<Engine::Vector2>{rest, ScreenPoint(0.8f, 0.45f)}, true, true, 3.0f,
                          1.0f, 4.0f, 2.0f, 0.6f, 0.6f);
            if (label) label->text = "DRAG";
            break;
    }
}

void TutorialDemo::PlaceTarget(Engine::Vector2 screenPos) {
    if (target) target->SetPosition({screenPos.x, screenPos.y, 0.0f});
}

void TutorialDemo::Update() {
    // Placed every frame: the canvas root is laid out after the demo wakes, and a position set before that
    // would move with it.
    Engine::Vector2 targetPos = TargetRest();
    switch (step_) {
        case Step::Tap:
            tap_->Update();
            if (tap_->done) Begin(Step::Swipe);
            break;
        case Step::Swipe:
            swipe_->Update();
            if (swipe_->done) Begin(Step::Drag);
            break;
        case Step::Drag: {
            drag_->Update();
            // The game's stand-in: the target sits under finger 0, which the forced drag scripts along the path.
            const Input::Finger finger = Input::FingerInput::Default();
            if (finger.down || finger.upThisFrame) targetPos = finger.pos;
            if (drag_->done) Begin(Step::Tap);
            break;
        }
    }
    PlaceTarget(targetPos);
}

}  // namespace Tavro::Tutorial
