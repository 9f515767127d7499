#pragma once
// SelectionBaseMono: marks an object as the one the authoring editor selects when a child is picked.

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Tavro::Core {

/// Empty at run time.
class SelectionBaseMono : public Engine::SceneComponent {};

}  // namespace Tavro::Core

ENGINE_COMPONENT(Tavro::Core::SelectionBaseMono, "SelectionBaseMono");
