/*
 * Lets headers name the framework's types in pointers, references and function declarations
 * without including their definitions, which helps avoid include cycles. Calling members, deriving
 * or taking a size still needs the full header.
 */
#pragma once
// Forward declarations of the entity-component framework.

namespace Tavro::Ecs {

template <class T>
class ECSDynamicArray;
// A default template argument may appear only once per scope, so do not repeat one here and at the
// definition.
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
// Keep class or struct as in the definition: MSVC encodes it in mangled names, so a mismatch can
// break linking.
class World;
struct CreateEntityExtensions;
class IOperationPool;
template <class T>
class AddOperationPool;
template <class T>
class RemoveOperationPool;
struct ComponentOperation;
class EntityCommandBuffer;
class Filter;
template <class... Cs>
class ComponentRef;
template <class C1, class C2>
class EntityConstructorWithEntity;
class EntityConstructorFactory;
struct EntityConstructorWorldExtensions;
class SystemBase;
class SystemManager;

}  // namespace Tavro::Ecs
