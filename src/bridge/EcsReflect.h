#pragma once
// Field tables of the framework's value types, so that components holding them can be written in scene files.
//
// The framework knows nothing of the engine, so the tables live here. Include this before reflecting a component
// that holds an Entity or a TagComp.

#include "ecs/Entity.h"
#include "ecs/TagComp.h"
#include "engine/Reflect.h"

namespace Engine::Reflect {

/// An entity is never authored: it is made at binding time. It reads as a record without fields, so a component
/// holding one can still carry the rest of its fields in a file.
template <>
struct TypeInfoFor<Tavro::Ecs::Entity> {
    static const TypeInfo& Get();
};

template <>
struct TypeInfoFor<Tavro::Ecs::TagComp> {
    static const TypeInfo& Get();
};

}  // namespace Engine::Reflect
