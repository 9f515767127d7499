/*
 * Builds the field tables through which reflection describes entity handles and tag components.
 * Each table is a function-local static, filled on the first request and shared by later ones, so
 * the returned references stay valid.
 */
#include "bridge/EcsReflect.h"

namespace Engine::Reflect {

const TypeInfo& TypeInfoFor<Tavro::Ecs::Entity>::Get() {
    static const TypeInfo info = [] {
        TypeInfo made;
        made.kind = Kind::Record;
        made.name = "Entity";
        made.cppType = &typeid(Tavro::Ecs::Entity);
        return made;
    }();
    return info;
}

const TypeInfo& TypeInfoFor<Tavro::Ecs::TagComp>::Get() {
    static const TypeInfo info = [] {
        TypeInfo made;
        made.kind = Kind::Record;
        made.name = "TagComp";
        made.cppType = &typeid(Tavro::Ecs::TagComp);
        // The accessor casts without a check: `owner` must point at a TagComp.
        made.fields.push_back(Field{"tagHash", &TypeOf<int>, [](void* owner) -> void* {
                                        return &static_cast<Tavro::Ecs::TagComp*>(owner)->tagHash;
                                    }});
        return made;
    }();
    return info;
}

}  // namespace Engine::Reflect
