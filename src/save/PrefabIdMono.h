#pragma once

#include <string>

#include "engine/SceneComponent.h"

namespace Tavro::Save {

/// A scene component that carries a template's text id.
class PrefabIdMono : public Engine::SceneComponent {
public:
    std::string id;

    ENGINE_REFLECT(PrefabIdMono, id)
};

}  // namespace Tavro::Save
