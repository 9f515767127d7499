/*
 * Draws advance the engine's shared generator, so call order affects results.
 */
#include "core/FloatRange.h"

#include "engine/math/Random.h"

namespace Tavro::Core {

float FloatRange::Random() const { return Engine::Random::Range(minInclusive, maxInclusive); }

}  // namespace Tavro::Core
