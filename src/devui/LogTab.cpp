/*
 * Draws the upload form and sends the log file through Logger with whatever the fields hold. The
 * outcome is kept as text in the tab, so it stays on display until the next attempt.
 */
#include "devui/LogTab.h"

#include <cstdio>
#include <exception>
#include <typeinfo>

#include "devui/BuildSettings.h"
#include "devui/Logger.h"
#include "engine/Reflect.h"
#include "engine/render/GuiLayout.h"

namespace Tavro::DevelopmentUI {

using Engine::GuiLayout;

LogTab::LogTab() {
    const DevUIBuildSettings& settings = BuildSettings::Get();
    ftpServer = settings.ftpServer;
    ftpUserName = settings.ftpUserName;
    ftpPassword = settings.ftpPassword;
}

void LogTab::Upload() {
    try {
        // The logger returns the remote file name, which becomes part of the success text.
        uploadResult = "Success: " + Logger::UploadLogFileFTP(ftpServer, ftpUserName, ftpPassword);
    } catch (const std::exception& error) {
        // Upload failures never carry the credentials, so their text may be shown and printed.
        uploadResult = Engine::Reflect::Detail::Demangle(typeid(error)) + ": " + error.what();
        std::printf("%s\n", uploadResult.c_str());
        std::fflush(stdout);
        throw;
    }
}

void LogTab::OnGUI(int, int) {
    GuiLayout::Label("FTP Server");
    // The returned text is stored back, or typing would be lost on the next pass.
    ftpServer = GuiLayout::TextField(ftpServer);
    GuiLayout::Label("FTP Username");
    ftpUserName = GuiLayout::TextField(ftpUserName);
    GuiLayout::Label("FTP Password");
    ftpPassword = GuiLayout::PasswordField(ftpPassword);
    // The upload blocks inside this GUI pass, so the main thread waits for it.
    if (GuiLayout::Button("Upload")) Upload();
    GuiLayout::Label(uploadResult);
}

}  // namespace Tavro::DevelopmentUI
