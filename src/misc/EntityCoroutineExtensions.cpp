/*
 * Shorthand for systems to start a routine; the enumerator is moved along, so the caller gives it
 * up.
 */
#include "misc/EntityCoroutineExtensions.h"

#include "misc/CoroutineSystem.h"

namespace Tavro::Misc::EntityCoroutineExtensions {

Ecs::Entity StartCoroutine(const Ecs::SystemBase& system, Engine::Enumerator enumerator) {
    return system.Get<CoroutineSystem>().StartCoroutine(std::move(enumerator));
}

}  // namespace Tavro::Misc::EntityCoroutineExtensions
