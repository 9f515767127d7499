/*
 * Sends a block of bytes to an FTP server through one blocking libcurl transfer and throws unless
 * the server confirms it. FtpUpload first checks the server text and the file name, since both are
 * pasted into the URL, then sets up a fresh handle. During the transfer libcurl calls ReadChunk
 * for data and ReadReply for each server reply; both record their progress in locals of FtpUpload,
 * which are judged once the transfer returns.
 */
#include "devui/FtpUpload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace Tavro::DevelopmentUI {
namespace {

// Reads of the upload are handed to libcurl in pieces of at most this size.
constexpr std::size_t kChunkBytes = 2048;

struct Source {
    std::string_view bytes;
    std::size_t offset = 0;
};

std::size_t ReadChunk(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* source = static_cast<Source*>(user);
    // The smallest of libcurl's buffer, the piece limit and what is left. With a buffer of at
    // least 2048 bytes, 5000 bytes go out as 2048, 2048 and 904; the next call returns 0, which
    // libcurl takes as the end of the data.
    const std::size_t n = std::min({size * count, kChunkBytes, source->bytes.size() - source->offset});
    std::copy_n(source->bytes.data() + source->offset, n, buffer);
    source->offset += n;
    return n;
}

// The start result is kept in a static, so after a failed start every later upload throws the same
// error instead of trying again.
void GlobalInit() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) throw UploadError(std::string("FTP upload: libcurl failed to start: ") +
                                              curl_easy_strerror(result));
}

// The server's reply to the transfer: the first final reply line after the one that opens the data connection
// (125 or 150). The last reply of the session is the goodbye to QUIT, so it says nothing about the file.
struct Replies {
    bool transferStarted = false;
    int transferReply = 0;
};

// libcurl passes one reply line per call, without a terminating zero, so the length is checked
// before any character is read.
std::size_t ReadReply(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* replies = static_cast<Replies*>(user);
    const std::size_t n = size * count;
    // A final line is three digits and a space; "226-" lines are continuations.
    if (n >= 4 && std::isdigit(static_cast<unsigned char>(buffer[0])) &&
        std::isdigit(static_cast<unsigned char>(buffer[1])) && std::isdigit(static_cast<unsigned char>(buffer[2])) &&
        buffer[3] == ' ') {
        const int code = (buffer[0] - '0') * 100 + (buffer[1] - '0') * 10 + (buffer[2] - '0');
        // For the replies 230, 150, 226, 221 the login's 230 is skipped, 150 sets the flag, 226 is
        // stored, and 221 is ignored because a result is already there. The else keeps the opening
        // reply from being stored as the result.
        if (!replies->transferStarted) replies->transferStarted = code == 125 || code == 150;
        else if (replies->transferReply == 0) replies->transferReply = code;
    }
    // Lines that are not used still count as consumed: returning any other number makes libcurl
    // abort the transfer.
    return n;
}

bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

bool IsSafeRemoteName(std::string_view name) {
    // Without slashes or percent signs in the name, it cannot point to another folder; the two dot
    // names pass the character test and so need their own.
    return !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), IsPlainFileNameChar);
}

}  // namespace

bool IsPlainFileNameChar(char c) noexcept {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

bool IsValidFtpServer(std::string_view server) {
    std::string_view host = server;
    std::string_view port;
    if (!server.empty() && server.front() == '[') {
        // For "[::1]:2121" the inner part is "::1", the rest is ":2121" and the port is "2121".
        // The brackets separate the address's own colons from the one before the port.
        const std::size_t close = server.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        const std::string_view inner = server.substr(1, close - 1);
        if (!std::all_of(inner.begin(), inner.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }))
            return false;
        const std::string_view rest = server.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        host = {};
        port = rest.empty() ? rest : rest.substr(1);
        if (!rest.empty() && port.empty()) return false;
    } else {
        // Splitting at the first colon also rejects an IPv6 address without brackets: "fe80::1"
        // leaves ":1" as the port, which fails the digit test.
        const std::size_t colon = server.find(':');
        if (colon != std::string_view::npos) {
            host = server.substr(0, colon);
            port = server.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty() || host.front() == '-' || host.front() == '.' ||
            !std::all_of(host.begin(), host.end(), IsHostChar))
            return false;
    }
    if (!port.empty()) {
        // At most five digits means at most 99999, so the conversion below cannot overflow or
        // throw.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(),
                                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        const int value = std::stoi(std::string(port));
        if (value < 1 || value > 65535) return false;
    }
    return true;
}

void FtpUpload(std::string_view bytes, const std::string& remoteName, const FtpTarget& target) {
    // A malformed server text is not echoed: it may be a URL with a login typed into the wrong field.
    if (!IsValidFtpServer(target.server))
        throw UploadError("FTP upload of '" + remoteName + "' failed: the server must be a host or host:port");
    const std::string where = "FTP upload of '" + remoteName + "' to '" + target.server + "'";
    if (!IsSafeRemoteName(remoteName))
        throw UploadError(where + " failed: the file name may hold only letters, digits, '.', '_' and '-'");
    GlobalInit();

    // The handle is released on every way out, including the throws below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw UploadError(where + " failed: libcurl could not start a transfer");
    CURL* h = curl.get();

    // The checks above leave no character such as '@', '/' or '?' in either part that could change
    // how the URL is read. A name directly after the host's slash is relative to the login folder.
    const std::string url = "ftp://" + target.server + "/" + remoteName;
    Source source{bytes};
    Replies replies;
    char errorText[CURL_ERROR_SIZE] = {};
    CURLcode set = CURLE_OK;
    // Keeps the first failure and skips the options after it, so one test after the list covers
    // them all. The value goes on to a variadic function with its type unchanged, which is why
    // numeric options are written as long.
    auto option = [&](CURLoption key, auto value) {
        if (set == CURLE_OK) set = curl_easy_setopt(h, key, value);
    };
    option(CURLOPT_ERRORBUFFER, errorText);
    option(CURLOPT_URL, url.c_str());
    option(CURLOPT_PROTOCOLS_STR, "ftp");
    option(CURLOPT_USERNAME, target.userName.c_str());
    option(CURLOPT_PASSWORD, target.password.c_str());
    option(CURLOPT_UPLOAD, 1L);
    option(CURLOPT_TRANSFERTEXT, 0L);  // binary (TYPE I): the log may hold any bytes
    // Announces the size up front; it must match what ReadChunk can deliver.
    option(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    option(CURLOPT_READFUNCTION, &ReadChunk);
    // libcurl stores only this pointer, as it does for the reply state and the error buffer, so
    // these locals must outlive the transfer.
    option(CURLOPT_READDATA, &source);
    option(CURLOPT_HEADERFUNCTION, &ReadReply);
    option(CURLOPT_HEADERDATA, &replies);
    option(CURLOPT_FORBID_REUSE, 1L);
    option(CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a threaded game
    option(CURLOPT_CONNECTTIMEOUT, target.connectTimeoutSeconds);
    option(CURLOPT_LOW_SPEED_LIMIT, 1L);
    option(CURLOPT_LOW_SPEED_TIME, target.lowSpeedSeconds);
    // A proxy from the environment would see the login; the upload goes straight to the configured server.
    option(CURLOPT_PROXY, "");
    if (target.useTls) option(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (set != CURLE_OK) throw UploadError(where + " failed: " + curl_easy_strerror(set));

    const CURLcode result = curl_easy_perform(h);
    // The buffer holds the more detailed message, but libcurl may leave it empty; the generic text
    // for the code then stands in.
    if (result != CURLE_OK)
        throw UploadError(where + " failed: " + (errorText[0] != '\0' ? errorText : curl_easy_strerror(result)));

    // A success code from libcurl is not enough here. Zero means that no final reply followed a
    // 125 or 150, and it is reported as missing.
    if (replies.transferReply != 226 && replies.transferReply != 250) {
        const std::string reply = replies.transferReply == 0 ? "missing" : std::to_string(replies.transferReply);
        throw UploadError(where + " failed: the server's final reply to the transfer was " + reply);
    }
    // Compares what ReadChunk handed over with the full size; an empty upload passes with 0 of 0.
    if (source.offset != bytes.size())
        throw UploadError(where + " failed: only " + std::to_string(source.offset) + " of " +
                          std::to_string(bytes.size()) + " bytes were sent");
}

}  // namespace Tavro::DevelopmentUI
