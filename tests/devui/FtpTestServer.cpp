/*
 * Runs the Python FTP script as a child process and talks to it over two pipes. The constructor
 * writes one JSON line with the root and the accounts to the child's stdin, then waits for the
 * port number on its stdout. A positive pid_ means there is a child to kill and reap.
 */
#include "FtpTestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace DevUITesting {

FtpTestServer::FtpTestServer(std::string root, std::vector<FtpUser> users) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // If the child kept its copy of this write end, it would never see the end of its own stdin.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::string script = CUBEHOOK_SOURCE_DIR "/tests/devui/ftp_server.py";
    char python[] = "/usr/bin/python3";
    char* argv[] = {python, script.data(), nullptr};
    const int spawned = posix_spawn(&pid_, python, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // With this copy still open, the read below would wait forever if the child died without
    // printing.
    close(fromChild[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(toChild[1]);
        close(fromChild[0]);
        ADD_FAILURE() << "cannot start /usr/bin/python3";
        return;
    }

    nlohmann::json config{{"root", root}, {"users", nlohmann::json::array()}};
    for (const FtpUser& user : users)
        config["users"].push_back({{"name", user.name}, {"password", user.password}, {"writable", user.writable},
                                     {"failAfterData", user.failAfterData}});
    const std::string line = config.dump() + "\n";
    const bool sent = write(toChild[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(toChild[1]);

    // fdopen takes over the descriptor, so fclose closes it; the raw close is for a failed fdopen
    // only.
    FILE* out = fdopen(fromChild[0], "r");
    char buffer[32] = {};
    // Blocks until the child prints a line or exits. Text that is no number becomes 0 and counts
    // as a failed start.
    if (sent && out != nullptr && std::fgets(buffer, sizeof buffer, out) != nullptr) port_ = std::atoi(buffer);
    if (out != nullptr) std::fclose(out);
    else close(fromChild[0]);
    if (port_ <= 0) {
        port_ = 0;
        ADD_FAILURE() << "the FTP test server did not report its port (is python3-pyftpdlib installed?)";
        Stop();
    }
}

FtpTestServer::~FtpTestServer() { Stop(); }

std::string FtpTestServer::Address() const { return "127.0.0.1:" + std::to_string(port_); }

void FtpTestServer::Stop() {
    // Makes a repeated call harmless, and keeps kill from getting 0 or -1, which would signal many
    // processes.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace DevUITesting
