/*
 * Advances animators once per frame and writes what their states show onto their objects. A
 * start-up hook registers AdvanceAll for the animator phase; it calls Advance on each enabled
 * animator it finds, which updates the state machine, applies the curves and then runs the IK
 * handlers. The machine gets its controller on first use through Machine(), from a cache keyed by
 * path that the animators share.
 */
#include "engine/animation/Animator.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Player.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// A null entry stands for a path whose load failed. Being a function-local static, the map is
// built on first use, so start-up code can call this whatever the order of static initialisation.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

std::shared_ptr<const AnimatorController> LoadController(const std::string& path) {
    auto& cache = Cache();
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    try {
        loaded = AnimatorController::LoadFile(detail::AssetsRoot() + "/" + path);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    // A failure is cached too, so that it is reported once rather than every frame.
    cache[path] = loaded;
    return loaded;
}

void AdvanceAll() {
    const float dt = Time::Delta();
    for (Animator* animator : FindAll<Animator>())
        if (animator->enabled()) animator->Advance(dt * animator->speed);
}

// Emptying the cache here makes controllers load afresh after start-up, including paths whose
// earlier load failed.
void InstallHook() {
    Animator::ClearControllerCache();
    (void)Player::AddPhaseHook(FramePhase::Animators, 0, &AdvanceAll);
}

}  // namespace

Animator::~Animator() = default;

AnimatorStateMachine& Animator::Machine() {
    if (!loaded_) {
        // Set before loading, so a failed or empty path is not tried again by this animator. Once
        // it is set, changing `controller` has no effect; SetController still replaces the asset.
        loaded_ = true;
        if (!controller.empty()) machine_.SetController(LoadController(controller));
    }
    return machine_;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controllerAsset) {
    loaded_ = true;
    machine_.SetController(std::move(controllerAsset));
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    std::optional<float> time;
    // Minus infinity becomes an empty optional, so that 0 is still passed on as a real start time.
    if (normalizedTime != Math::NegativeInfinity) time = normalizedTime;
    if (!Machine().Play(Hash(stateName), layer, time))
        Log::Warning(fmt::format("Animator.Play: no state '{}' on layer {} of '{}'", stateName, layer,
                                 gameObject()->name));
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    std::optional<float> time;
    if (normalizedTime != Math::NegativeInfinity) time = normalizedTime;
    if (!Machine().Play(stateHash, layer, time))
        Log::Warning(fmt::format("Animator.Play: no state of hash {} on layer {} of '{}'", stateHash, layer,
                                 gameObject()->name));
}

AnimatorStateInfo Animator::CurrentState(int layer) { return Machine().CurrentState(layer); }

bool Animator::IsState(int layer, std::int32_t stateHash) { return Machine().IsState(layer, stateHash); }

int Animator::LayerCount() { return Machine().LayerCount(); }

void Animator::Advance(float deltaTime) {
    AnimatorStateMachine& machine = Machine();
    machine.Update(deltaTime);
    if (machine.HasCurves()) {
        Transform* t = transform();
        auto apply = [&](const AnimationSample& sample) {
            if (sample.localPosition) t->localPosition = *sample.localPosition;
            if (sample.localEulerAngles) t->SetLocalEulerAngles(*sample.localEulerAngles);
            if (sample.localScale) t->localScale = *sample.localScale;
            if (sample.color)
                if (auto* graphic = GetComponent<Graphic>()) graphic->color = *sample.color;
        };
        for (int layer = 0; layer < machine.LayerCount(); ++layer) {
            // The exit sample goes first, so the current state wins where both set a property. If
            // the exit sample sets a scale and the current one only a colour, that scale stays.
            // Later layers overwrite earlier ones in the same way.
            if (const auto& ended = machine.ExitSample(layer)) apply(*ended);
            apply(machine.Sample(layer));
        }
    }
    // Handlers are collected first: an IK pass may add or remove components.
    std::vector<Ref<SceneComponent>> handlers;
    for (SceneComponent* c : gameObject()->GetComponents<SceneComponent>())
        if (dynamic_cast<IAnimatorIKHandler*>(c)) handlers.emplace_back(c);
    // All handlers finish one layer before the next begins: A and B on two layers run as A0, B0,
    // A1, B1. Each reference is resolved again before its call, since an earlier handler may have
    // destroyed or disabled the component.
    for (int layer = 0; layer < machine.LayerCount(); ++layer)
        for (const auto& ref : handlers)
            if (SceneComponent* c = ref.Get(); c && c->isActiveAndEnabled())
                detail::GuardedCall("OnAnimatorIK",
                                    [&] { dynamic_cast<IAnimatorIKHandler*>(c)->OnAnimatorIK(layer); });
}

// Animators that have already loaded do not read their file again, because their loaded_ flag
// stays set.
void Animator::ClearControllerCache() { Cache().clear(); }

}  // namespace Engine

ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10000, &Engine::InstallHook);
