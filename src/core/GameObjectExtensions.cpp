/*
 * Forwards to the object's own accessor; a const object still yields a mutable transform.
 */
#include "core/GameObjectExtensions.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Tavro::Core {

Engine::RectTransform& GameObjectExtensions::TavRectTransform(const Engine::GameObject& go) {
    return go.rectTransform();
}

}  // namespace Tavro::Core
