/*
 * Replaces a file by filling a uniquely named temporary file and renaming it over the target.
 * Replace drives the steps in a fixed order: the data is fsynced before the rename, and the
 * target's folder after it. Failed system calls become filesystem_error through Fail, and Replace
 * removes the temporary file before passing on an error from the steps between open and rename.
 */
#include "engine/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace Engine {
namespace {

// The process id separates processes and the counter separates calls within one: for save.dat in
// process 42 the first name is .save.dat.tmp.42.0, the next call's ends in .1.
std::filesystem::path TempName(const std::filesystem::path& target, const std::filesystem::path& directory) {
    static std::atomic<unsigned> counter{0};
    return directory / ("." + target.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                        std::to_string(counter.fetch_add(1)));
}

}  // namespace

AtomicFileWriter& AtomicFileWriter::Default() {
    static AtomicFileWriter writer;
    return writer;
}

void AtomicFileWriter::Fail(const char* operation, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(operation, path, std::error_code(error, std::generic_category()));
}

void AtomicFileWriter::Replace(const std::filesystem::path& target, std::string_view bytes,
                               const std::filesystem::path& tempDirectory) {
    const std::filesystem::path temp = TempName(target, tempDirectory);
    // Stays outside the try: if O_EXCL refuses an existing name, the handler must not delete a
    // file this call did not create.
    int fd = Open(temp);
    try {
        WriteAll(fd, bytes, temp);
        Sync(fd, temp);
        const int closing = fd;
        // Cleared before Close, so that a throwing Close does not make the handler close a
        // descriptor number that may already be reused.
        fd = -1;
        Close(closing, temp);
        Rename(temp, target);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
    SyncDirectory(target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
}

int AtomicFileWriter::Open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("open", path, errno);
    return fd;
}

void AtomicFileWriter::WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("write", path, errno);
        }
        // A write may be partial: if 4 of 10 bytes were taken, the loop goes on with the remaining
        // 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFileWriter::Sync(int fd, const std::filesystem::path& path) {
    if (::fsync(fd) != 0) Fail("fsync", path, errno);
}

void AtomicFileWriter::Close(int fd, const std::filesystem::path& path) {
    // Deferred write errors (NFS, quotas) surface at close.
    if (::close(fd) != 0 && errno != EINTR) Fail("close", path, errno);
}

void AtomicFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename", to, errno);
}

void AtomicFileWriter::SyncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("open directory", directory, errno);
    const int result = ::fsync(fd);
    // Saved at once, because the close below may overwrite errno.
    const int error = errno;
    ::close(fd);
    // Some file systems cannot fsync a folder; the rename itself has happened, so only real I/O errors count.
    if (result != 0 && error != EINVAL && error != ENOTSUP) Fail("fsync directory", directory, error);
}

}  // namespace Engine
