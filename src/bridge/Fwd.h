#pragma once
// Forward declarations of the scene-object bridge.

namespace Tavro::EcsOrvex {

class GameObjectEntity;
class GameObjectEntityPool;
class PoolManager;
class GameObjectEntityInitializer;
class GameObjectEntityCreation;
class DebugEntityMono;
// SerializedComponent<> (C = void) is the type-blind base of every SerializedComponent<C>.
template <class C = void>
class SerializedComponent;
class TagSerialized;
struct TransformComp;
struct GameObjectEntityComp;

}  // namespace Tavro::EcsOrvex
