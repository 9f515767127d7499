#pragma once
// Forward declarations of the entity-component framework.

namespace Tavro::Ecs {

template <class T>
class ECSDynamicArray;
template <class T, int FixedChunkSize>
class ECSChunkArray;
class IComponentPool;
template <class T>
class ComponentPool;
struct IComponent;
template <class T>
struct ComponentInfo;
template <class... Ts>
struct TypeList;
struct ComponentTypeInfo;
class TypeManager;
class ComponentIdManager;
class BitSet;
class BitSetFactory;
class ComponentMask;
struct TagComp;
class Tag;
struct EntityId;
class Entity;
struct EntityData;
class EntityDataList;
class IEntityConstructor;
class Archetype;
class ArchetypeMap;
class Query;
class World;
struct CreateEntityExtensions;

}  // namespace Tavro::Ecs
