#pragma once
// Forward declarations of the entity enums.

namespace Tavro::EntityEnum {
struct EnumIdComp;
struct EnumNameComp;
struct EnumDescriptionComp;
struct EnumIconComp;
struct EnumMaterialComp;
struct EnumPrefabComp;
class EnumIdSerialized;
class EnumNameSerialized;
class EnumDescriptionSerialized;
class EnumIconSerialized;
class EnumMaterialSerialized;
class EnumPrefabSerialized;
class EntityEnumMono;
}  // namespace Tavro::EntityEnum
