#pragma once
// Forward declarations of the cheat registry's types.

namespace Tavro::Cheat {

struct CheatAttribute;
struct CheatTriggerAttribute;
struct FieldInfo;
struct ParameterInfo;
struct MethodInfo;
struct CheatClassInfo;
template <class T>
class CheatClass;
class CheatClasses;
class TrackedObject;
struct Method;
struct Trigger;
struct CheatObject;
class CheatManager;

}  // namespace Tavro::Cheat
