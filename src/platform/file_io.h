#pragma once

#include "conversion/byte_sink.h"
#include "conversion/line_buffer.h"
#include "platform/platform_error.h"
#include "platform/result.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::platform {

// The readers fail with the file's path and the system's reason; a folder fails as IsFolder,
// a file larger than the memory the program can have as TooLarge.

// The whole file, read in one block.
Result<std::string> readWholeFile(const std::string& path);

// The lines of a log file, read in one block that the line buffer keeps without copying.
Result<LineBuffer> readLogLines(const std::string& path);

// Reads a file front to back in pieces into `buffer`, which the caller keeps for the next file,
// and hands each piece to `take`; stops early when `take` returns false. A log is read so in the
// room of one piece, however long it is.
Result<void> readFileInPieces(const std::string& path, std::vector<char>& buffer,
                              const std::function<bool(std::string_view)>& take);

// At most `count` leading bytes of a file.
Result<std::vector<std::uint8_t>> readFilePrefix(const std::string& path, std::size_t count);

// Removes a file: to take back an output whose companions could not be written. False when it
// could not be removed.
bool removeFile(const std::string& path) noexcept;

// Writes an output so that it appears complete or not at all: the bytes go to a temporary file
// in the target's folder, which replaces the target only on commit(). Without commit() (or when
// anything failed) the temporary file is removed and an existing target stays as it was.
// A target that is a symbolic link stays a link: the file it leads to is the one written, with
// the temporary file in that file's folder. A replaced file keeps its permission bits (on
// Windows its attributes and access rights), and when root writes, its owner and group.
class AtomicFileSink final : public ByteSink {
public:
    // Creates the temporary file; a failure is kept and reported by failed()/error().
    explicit AtomicFileSink(std::string targetPath);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void write(std::span<const std::uint8_t> bytes) override;
    bool failed() const noexcept override { return error_.has_value(); }
    // The system's reason of the first failure.
    std::string failure() const override { return error_ ? error_->text : std::string(); }
    // The first failure, with the target's path; nothing while all went well.
    const std::optional<PlatformError>& error() const noexcept { return error_; }

    // Flushes, syncs and renames over the target. Fails with the first failure on the way; the
    // target is then untouched.
    Result<void> commit();
    // The same, but a file that exists at the target (even one that appeared a moment ago) is
    // never replaced, nor is a link there: the commit then fails as ErrorKind::Exists.
    Result<void> commitWithoutReplacing();
    bool targetExists() const noexcept { return error_ && error_->kind == ErrorKind::Exists; }

    const std::string& targetPath() const noexcept { return target_; }
    // The file written: the target, or the file a link at the target leads to.
    const std::string& writtenPath() const noexcept { return file_; }

private:
    void fail(PlatformError error);
    void failWithLastError();
    void discard() noexcept;
    Result<void> finish(bool replace);
    bool closeHandle();
    bool resolveTarget();
    void keepWhatTheReplacedFileHad();

    std::string target_;
    std::string file_;
    std::string temp_;
    std::optional<PlatformError> error_;
#ifdef _WIN32
    void* handle_ = nullptr; // a HANDLE
#else
    int handle_ = -1;
#endif
    bool committed_ = false;
    bool targetIsLink_ = false;
};

} // namespace flugweg::platform
