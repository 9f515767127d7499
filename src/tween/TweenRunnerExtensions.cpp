/*
 * Returns the new runner under shared ownership, so its holder can keep it alive through an
 * advance.
 */
#include "tween/TweenRunnerExtensions.h"

#include "tween/TweenRunner.h"

namespace Tavro::Tween::TweenRunnerExtensions {

std::shared_ptr<TweenRunner> Tween(Engine::Transform* transform, bool isLocal) {
    return std::make_shared<TweenRunner>(transform, isLocal);
}

}  // namespace Tavro::Tween::TweenRunnerExtensions
