#pragma once
// Forward declarations of the input package.

namespace Tavro::Input {
struct Finger;
class FingerManagerMono;
class FingerInput;
class FakeInput;
struct SwipeDetector;
struct SwipeResult;
enum class SwipeDirection : int;
struct JoystickInput;
enum class JoystickType : int;
struct JoyStickComp;
class JoyStickSerialized;
}  // namespace Tavro::Input
