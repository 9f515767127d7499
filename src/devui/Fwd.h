#pragma once
// Forward declarations of the developer console's types.

namespace Tavro::DevelopmentUI {

class AccessCheck;
class AccessCodeCheck;
struct DevUIBuildSettings;
class BuildSettings;
class DevUIAccess;
struct FtpTarget;
class UploadError;
class Logger;
class IMGUIScaler;
class DevUI;
class DevUITabBase;
class DevUIUtils;
class MainTab;
class PerformanceTab;
class SceneTab;
class LogTab;

}  // namespace Tavro::DevelopmentUI
