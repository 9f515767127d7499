#pragma once
// Names of the graphics device and of the machine, as the game reads them.

#include <string>

namespace Engine {

/// Device names. Main thread only. The window mode sets the graphics name from the GL renderer string.
class Device {
public:
    /// The graphics renderer's name; "Null Device" when nothing renders (headless).
    [[nodiscard]] static const std::string& GraphicsName();
    /// The machine's name (host name by default).
    [[nodiscard]] static const std::string& DeviceName();
    /// The machine's model ("PC" by default).
    [[nodiscard]] static const std::string& DeviceModel();

    static void SetGraphicsName(std::string name);
    static void SetDeviceName(std::string name);
    static void SetDeviceModel(std::string model);

    /// Back to the defaults.
    static void ResetForTests();
};

}  // namespace Engine
