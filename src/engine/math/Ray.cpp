/*
 * Builds rays through Vector3::Normalize, so a direction too short to normalise becomes zero.
 */
#include "engine/math/Ray.h"

namespace Engine {

Ray Ray::Create(Vector3 origin, Vector3 direction) noexcept { return {origin, Vector3::Normalize(direction)}; }

}  // namespace Engine
