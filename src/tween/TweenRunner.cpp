#include "tween/TweenRunner.h"

#include <utility>

#include "base/Errors.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"

ENGINE_COMPONENT(Tavro::Tween::TweenRunner::TweenRunnerMono, "TweenRunnerMono");

namespace Tavro::Tween {

namespace {

// Free so that the frame holds the runner by value: a member coroutine would keep only `this`.
Engine::Enumerator Play(std::shared_ptr<TweenRunner> runner, Engine::Ref<TweenRunner::TweenRunnerMono> host) {
    while (!runner->UpdateForward(Engine::Time::Delta())) co_yield nullptr;
    if (host) Engine::Destroy(host);
}

}  // namespace

TweenRunner::TweenRunner(Engine::Transform* target, bool isLocal) : targetTransform(target) {
    SetupNewTween(isLocal);
    isStartStateLocal = isLocal;
    startState = tweenSetupState;
    playBackward = false;
}

TweenRunner::TweenRunner(const TweenState& initialState, bool isLocal) {
    SetupNewTween(initialState, isLocal);
    isStartStateLocal = isLocal;
    startState = tweenSetupState;
    playBackward = false;
}

std::shared_ptr<Tween> TweenRunner::SetupNewTween(bool isLocal) {
    return SetupNewTween(GetState(Target(), isLocal), isLocal);
}

std::shared_ptr<Tween> TweenRunner::SetupNewTween(const TweenState& initialState, bool isLocal) {
    tweenSetupState = initialState;
    auto tween = std::make_shared<Tween>();
    runningTweens.Add() = {tween, false, isLocal};
    return tween;
}

TweenState TweenRunner::GetState(const Engine::Transform& transform, bool isLocal) noexcept {
    if (isLocal) return {transform.localPosition, transform.localRotation, transform.localScale};
    return {transform.position(), transform.rotation(), transform.localScale};
}

void TweenRunner::ApplyState(const TweenState& state, bool isLocal) const {
    Engine::Transform& target = Target();
    if (isLocal) state.ApplyLocal(target);
    else state.Apply(target);
}

bool TweenRunner::UpdateForward(float deltaTime) {
    // Looked up once per advance, and only when a chain still plays: a destroyed object stays in memory until the
    // frame ends, so the pointer outlives any callback of this advance.
    Engine::Transform* target = nullptr;
    auto resolve = [&]() -> Engine::Transform& { return target ? *target : *(target = &Target()); };
    return UpdateForward(
        deltaTime, [&](bool isLocal) { return GetState(resolve(), isLocal); },
        [&](const TweenState& state, bool isLocal) {
            if (isLocal) state.ApplyLocal(resolve());
            else state.Apply(resolve());
        });
}

void TweenRunner::ForceToEnd() { UpdateForward(LongestDuration() * 1.1f); }

Engine::CoroutineHandle TweenRunner::RunCoroutine(Engine::SceneComponent* owner) {
    if (owner) return owner->StartCoroutine(RunEnumerator(nullptr));
    std::shared_ptr<TweenRunner> self = Shared();
    auto* host = Target().gameObject()->AddComponent<TweenRunnerMono>();
    return host->StartCoroutine(Play(std::move(self), host));
}

Engine::CoroutineHandle TweenRunner::StartCoroutine(Engine::SceneComponent* owner, Engine::Enumerator routine) {
    if (!owner) owner = Target().gameObject()->AddComponent<TweenRunnerMono>();
    return owner->StartCoroutine(std::move(routine));
}

Engine::Enumerator TweenRunner::RunEnumerator(Engine::Ref<TweenRunnerMono> tweenRunnerMono) {
    return Play(Shared(), std::move(tweenRunnerMono));
}

void TweenRunner::AddInterpolation(float duration, std::shared_ptr<IInterpolation> interpolation) {
    LastTween().AddInterpolation(tweenSetupState, duration, std::move(interpolation));
}

TweenRunner& TweenRunner::AddCallback(std::function<void()> action) {
    LastTween().AddCallBack(std::move(action));
    return *this;
}

TweenRunner& TweenRunner::Wait(float duration) {
    LastTween().Wait(duration);
    return *this;
}

float TweenRunner::LongestDuration() const {
    float longest = 0.0f;
    for (const RunningTween& running : runningTweens) longest = std::max(longest, running.tween->totalDuration);
    return longest;
}

Tween& TweenRunner::LastTween() { return *runningTweens.Item(runningTweens.Count() - 1).tween; }

std::shared_ptr<TweenRunner> TweenRunner::Shared() {
    std::shared_ptr<TweenRunner> self = weak_from_this().lock();
    if (!self)
        throw InvalidOperationError("TweenRunner: a coroutine plays only a runner held by a std::shared_ptr.");
    return self;
}

Engine::Transform& TweenRunner::Target() const {
    Engine::Transform* target = targetTransform.Get();
    if (!target) throw NullReferenceError("TweenRunner: the target transform is missing or has been destroyed.");
    return *target;
}

}  // namespace Tavro::Tween
