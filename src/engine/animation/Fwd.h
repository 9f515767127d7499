#pragma once
// Forward declarations of the animation layer.

namespace Engine {
struct AnimationSample;
struct AnimationCurves;
struct AnimatorStateDefinition;
struct AnimatorLayerDefinition;
struct AnimatorStateInfo;
class AnimatorController;
class AnimatorStateMachine;
class Animator;
class IAnimatorIKHandler;
}  // namespace Engine
