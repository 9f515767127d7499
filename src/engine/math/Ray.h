#pragma once
// A half-line from origin along direction.

#include "engine/math/Fwd.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Plain aggregate. The direction is used as stored; Create normalises it, and hit distances of the
/// physics and plane queries are in units of a normalised direction.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    [[nodiscard]] constexpr Vector3 GetPoint(float distance) const noexcept { return origin + direction * distance; }

    /// A ray with its direction normalised (zero stays zero).
    [[nodiscard]] static Ray Create(Vector3 origin, Vector3 direction) noexcept;
};

}  // namespace Engine
