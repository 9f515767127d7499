#pragma once

#include <cstdint>

#include "ecs/ComponentInfo.h"

namespace Tavro::Ecs {

/// The tag number of an entity (Tag::Hash of its tag name); 0 means no tag.
struct TagComp : IComponent {
    std::int32_t tagHash;
};

}  // namespace Tavro::Ecs
