#pragma once
// The console's "Logs" tab: uploads the developer log file by FTP.

#include <string>

#include "devui/DevUITabBase.h"

namespace Tavro::DevelopmentUI {

/// The three FTP fields start with the build's settings (empty when it has none) and can be edited for the rest
/// of the run. The password is drawn masked and never logged.
class LogTab final : public DevUITabBase {
public:
    LogTab();

    /// The fields, an "Upload" button and the last result. A failed upload shows its text, writes it to the
    /// standard output and is thrown again, ending this GUI pass (the engine logs it).
    void OnGUI(int width, int height) override;

    /// Uploads with the fields' values and stores the result text; rethrows a failure after storing it.
    void Upload();

    std::string ftpServer;
    std::string ftpUserName;
    std::string ftpPassword;
    std::string uploadResult;
};

}  // namespace Tavro::DevelopmentUI
