/*
 * Sets the popup up once on waking; the canvas is optional, but the object is kept either way.
 */
#include "services/FakeAdPopup.h"

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/ui/Canvas.h"

namespace Tavro::Services {

void FakeAdPopup::Awake() {
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->sortingOrder = 9999;
    Engine::KeepAcrossLoads(gameObject());
}

}  // namespace Tavro::Services
