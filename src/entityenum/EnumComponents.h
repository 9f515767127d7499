#pragma once
// The components of an entity enum value and their authoring classes (each authors its value unchanged). A value
// is a scene object bound like any other; code finds its entity by EnumIdComp::name (EntityEnumUtils::GetEnum).

#include <string>

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/TypeList.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Ref.h"

namespace Tavro::EntityEnum {

/// The identifier of the value: the lookup key.
struct EnumIdComp : Ecs::IComponent {
    std::string name;
    ENGINE_REFLECT(EnumIdComp, name)
};

struct EnumNameComp : Ecs::IComponent {
    /// Display name.
    std::string name;
    ENGINE_REFLECT(EnumNameComp, name)
};

struct EnumDescriptionComp : Ecs::IComponent {
    std::string description;
    ENGINE_REFLECT(EnumDescriptionComp, description)
};

struct EnumIconComp : Ecs::IComponent {
    /// Sprite asset path, as an Image names its sprite.
    std::string icon;
    ENGINE_REFLECT(EnumIconComp, icon)
};

struct EnumMaterialComp : Ecs::IComponent {
    /// Material asset path, as a MeshRenderer names its material.
    std::string material;
    ENGINE_REFLECT(EnumMaterialComp, material)
};

struct EnumPrefabComp : Ecs::IComponent {
    /// The template of the value; not owned.
    Engine::Ref<Engine::GameObject> prefab;
    ENGINE_REFLECT(EnumPrefabComp, prefab)
};

class EnumIdSerialized : public EcsOrvex::SerializedComponent<EnumIdComp> {
public:
    /// Editor tools call this when the component is added or reset: the identifier becomes the object's name.
    void CH_Reset();
    TAVRO_SERIALIZED(EnumIdSerialized)
};

class EnumNameSerialized : public EcsOrvex::SerializedComponent<EnumNameComp> {
public:
    TAVRO_SERIALIZED(EnumNameSerialized)
};

class EnumDescriptionSerialized : public EcsOrvex::SerializedComponent<EnumDescriptionComp> {
public:
    TAVRO_SERIALIZED(EnumDescriptionSerialized)
};

class EnumIconSerialized : public EcsOrvex::SerializedComponent<EnumIconComp> {
public:
    TAVRO_SERIALIZED(EnumIconSerialized)
};

class EnumMaterialSerialized : public EcsOrvex::SerializedComponent<EnumMaterialComp> {
public:
    TAVRO_SERIALIZED(EnumMaterialSerialized)
};

class EnumPrefabSerialized : public EcsOrvex::SerializedComponent<EnumPrefabComp> {
public:
    TAVRO_SERIALIZED(EnumPrefabSerialized)
};

/// The component types of this layer, registered by the composition root after the bridge's own.
using EntityEnumComponents = Ecs::TypeList<EnumIdComp, EnumNameComp, EnumDescriptionComp, EnumIconComp,
                                           EnumMaterialComp, EnumPrefabComp>;

}  // namespace Tavro::EntityEnum
