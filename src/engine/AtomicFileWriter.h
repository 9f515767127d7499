#pragma once
// Crash-safe replacement of a file: the old content or the new one survives a crash or a full disk, never a
// truncated mix.

#include <filesystem>
#include <string_view>

namespace Engine {

/// Writes whole files through a temporary file and a rename. Each step is a virtual call so that tests can make
/// one of them fail (a full disk, a failed rename); the defaults are the POSIX calls.
class AtomicFileWriter {
public:
    virtual ~AtomicFileWriter() = default;

    /// Replaces `target` with `bytes`: creates a fresh temporary file in `tempDirectory` (which must be on the
    /// target's file system, and exist), writes every byte, fsyncs and closes it, renames it over `target` and
    /// fsyncs the target's folder. On any failure the temporary file is removed, `target` keeps its old content
    /// (unless only the final folder fsync failed) and std::filesystem::filesystem_error is thrown.
    void Replace(const std::filesystem::path& target, std::string_view bytes,
                 const std::filesystem::path& tempDirectory);

    /// Replace with the temporary file beside the target.
    void Replace(const std::filesystem::path& target, std::string_view bytes) {
        Replace(target, bytes, target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
    }

    /// The process-wide default writer.
    [[nodiscard]] static AtomicFileWriter& Default();

protected:
    /// Creates `path` exclusively for writing; returns its descriptor.
    virtual int Open(const std::filesystem::path& path);
    virtual void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path);
    virtual void Sync(int fd, const std::filesystem::path& path);
    virtual void Close(int fd, const std::filesystem::path& path);
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual void SyncDirectory(const std::filesystem::path& directory);

    /// Throws the filesystem_error of errno value `error` for `operation` on `path`.
    [[noreturn]] static void Fail(const char* operation, const std::filesystem::path& path, int error);
};

}  // namespace Engine
