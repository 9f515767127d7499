#pragma once
// Sends bytes to an FTP server as one file (libcurl underneath).

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tavro::DevelopmentUI {

/// A failed upload. The text names the server and the remote file and never carries the user name or password.
class UploadError : public std::runtime_error {
public:
    explicit UploadError(const std::string& what) : std::runtime_error(what) {}
};

/// Where and how to upload.
struct FtpTarget {
    std::string server;  ///< host or host:port (port 1..65535); nothing else
    std::string userName;
    std::string password;
    bool useTls = false;  ///< explicit FTPS: the transfer fails when the server cannot secure it
    long connectTimeoutSeconds = 10;
    /// The transfer is abandoned when it moves less than a byte per second for this long.
    long lowSpeedSeconds = 20;
};

/// Stores `bytes` as `remoteName` in the login folder of the FTP user, in binary mode, with a fresh connection
/// that is not kept. Blocks until done or until a timeout of `target` fires. The credentials go to the FTP login
/// only (never into the URL or any text). Success needs the server's final reply 226 or 250.
///
/// Throws UploadError on any failure: a malformed server or remote name, no connection, a refused login, a refused
/// or incomplete transfer.
void FtpUpload(std::string_view bytes, const std::string& remoteName, const FtpTarget& target);

/// The characters a remote file name may hold: letters, digits, '.', '_' and '-'.
[[nodiscard]] bool IsPlainFileNameChar(char c) noexcept;

/// Whether `server` is a host name, an IPv4 address or a bracketed IPv6 address, with an optional ":port".
[[nodiscard]] bool IsValidFtpServer(std::string_view server);

}  // namespace Tavro::DevelopmentUI
