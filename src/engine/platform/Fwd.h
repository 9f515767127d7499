#pragma once
// Forward declarations of the platform backend (namespace Engine).

namespace Engine {

enum class PlatformMode : int;
struct PlatformOptions;
class Platform;
class PlatformError;
class FramePacer;
class Backend;
class Presenter;
class SdlInput;
class DesktopPlayer;
struct DesktopPlayerOptions;

}  // namespace Engine
