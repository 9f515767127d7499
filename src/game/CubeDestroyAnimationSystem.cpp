#include "game/CubeDestroyAnimationSystem.h"

#include "animation/AnimationEventExtensions.h"
#include "game/AnimC.h"
#include "game/ChangeBackMaterialComp.h"
#include "misc/AnimatorComp.h"

namespace Game {

namespace {

using Tavro::Ecs::Entity;

void SetMaterial(Entity cube, bool white) {
    // The listener outlives the entity when the entity goes before its object.
    if (!cube.IsAlive() || !cube.HasComponent<ChangeBackMaterialComp>()) return;
    const ChangeBackMaterialComp& flash = cube.GetComponent<ChangeBackMaterialComp>();
    if (Engine::MeshRenderer* renderer = flash.renderer.Get())
        renderer->SetMaterial(white ? flash.whiteMaterial : flash.startMaterial);
}

}  // namespace

void CubeDestroyAnimationSystem::PreAwake() {
    C().For<Tavro::Misc::AnimatorComp, ChangeBackMaterialComp>(
        [](Entity cube, Tavro::Misc::AnimatorComp& animatorComp, ChangeBackMaterialComp& flash) {
            if (Engine::MeshRenderer* renderer = flash.renderer.Get()) flash.startMaterial = renderer->GetMaterial();
            Engine::Animator* animator = animatorComp.animator.Get();
            if (animator == nullptr) return;
            using Tavro::Animation::AnimationEventExtensions;
            // The start listener first: a short state or a long frame fires both in one poll, in this order.
            AnimationEventExtensions::TavAddListener(*animator, AnimC::StateHash::Base_Layer_CubeDestroy,
                                                     kFlashStart, [cube] { SetMaterial(cube, true); }, false, 0);
            AnimationEventExtensions::TavAddListener(*animator, AnimC::StateHash::Base_Layer_CubeDestroy, kFlashEnd,
                                                     [cube] { SetMaterial(cube, false); }, false, 0);
        });
}

}  // namespace Game
