#pragma once

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "services/ExecutionType.h"

namespace Tavro::Services {

/// The base of every service back end. A handler sits on its own object inside its service's subtree of the
/// "ServiceProvider" template and also implements its service's handler interface (IAnalyticsHandler, ...).
/// When its execution type does not fit the environment, ServiceProvider switches its object off before any
/// service wakes (see ServiceProvider::Instance).
class Handler : public Engine::SceneComponent {
public:
    /// Authored in the template; a handler whose value was never set is EditorOnly.
    ExecutionType executionType = ExecutionType::EditorOnly;

    ENGINE_REFLECT(Handler, executionType)
};

}  // namespace Tavro::Services
