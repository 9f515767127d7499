#pragma once

#include <string>

#include "bridge/EcsReflect.h"
#include "bridge/SerializedComponent.h"
#include "ecs/TagComp.h"

namespace Tavro::EcsOrvex {

/// Authors a TagComp by name: the value is the tag number of `tagName` (interned on first use, so two objects
/// with one name share a number). An empty name is a name like any other.
class TagSerialized : public SerializedComponent<Ecs::TagComp> {
public:
    std::string tagName;

    /// Also keeps the number in the authored `component`.
    [[nodiscard]] Ecs::TagComp GetComponent() override;

    TAVRO_SERIALIZED(TagSerialized, tagName)
};

}  // namespace Tavro::EcsOrvex
