#pragma once
// Forward declarations of the engine's object model and frame types (namespace Engine). The maths types have
// their own in engine/math/Fwd.h.

#include <cstdint>

#include "engine/math/Fwd.h"

namespace Engine {

class Object;
class GameObject;
class Component;
class SceneComponent;
class Transform;
class RectTransform;
template <class T>
class Ref;
struct ComponentClass;
class ComponentRegistry;
class Enumerator;
class IEnumerator;
class YieldValue;
struct WaitSeconds;
struct CoroutineHandle;
class Player;
struct PlayerOptions;
class Time;
class Input;
class InputSource;
class ScriptedInput;
struct Touch;
enum class KeyCode;
enum class TouchPhase;
struct Scene;
class SceneLoad;
class SceneManager;
class Resources;
class Layers;
class StartupHooks;
enum class StartupStage;
class Log;
enum class LogType;
class Application;
class Screen;
class Device;
class StoredSettings;

namespace Testing {
class Host;
struct HostOptions;
}  // namespace Testing

}  // namespace Engine
