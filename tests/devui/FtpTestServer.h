#pragma once
// Runs the FTP server of ftp_server.py for one test.

#include <string>
#include <sys/types.h>
#include <vector>

namespace DevUITesting {

struct FtpUser {
    std::string name;
    std::string password;
    bool writable;
    /// Uploads arrive whole but the server answers 451 in place of 226.
    bool failAfterData = false;
};

/// Starts a pyftpdlib server on 127.0.0.1 and a free port serving `root`; Stop (or the destructor) kills it.
/// Fails the calling test (and leaves Port() 0) when python3 or pyftpdlib cannot start.
class FtpTestServer {
public:
    FtpTestServer(std::string root, std::vector<FtpUser> users);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    [[nodiscard]] int Port() const noexcept { return port_; }
    /// "127.0.0.1:<port>".
    [[nodiscard]] std::string Address() const;
    /// Kills the server and waits for it; its port then refuses connections.
    void Stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace DevUITesting
