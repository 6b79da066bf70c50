#pragma once

#include "conversion/byte_sink.h"
#include "conversion/line_buffer.h"
#include "platform/system_error_text.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::platform {

// A file that could not be read or written; what() reads "<path>: <reason>". `systemCode` is
// the system's error number (errno; GetLastError() on Windows), 0 when the system gave none.
class FileError : public std::runtime_error {
public:
    FileError(std::string path, std::string reason, int systemCode = lastSystemErrorCode());
    const std::string& path() const noexcept { return path_; }
    const std::string& reason() const noexcept { return reason_; }
    int systemCode() const noexcept { return systemCode_; }

private:
    std::string path_;
    std::string reason_;
    int systemCode_ = 0;
};

// The whole file, read in one block. Throws FileError (also for a folder).
std::string readWholeFile(const std::string& path);

// The lines of a log file, read in one block that the line buffer keeps without copying.
// Throws FileError (also for a folder).
LineBuffer readLogLines(const std::string& path);

// Reads a file front to back in pieces into `buffer`, which the caller keeps for the next file,
// and hands each piece to `take`; stops early when `take` returns false. A log is read so in the
// room of one piece, however long it is. Throws FileError (also for a folder).
void readFileInPieces(const std::string& path, std::vector<char>& buffer,
                      const std::function<bool(std::string_view)>& take);

// At most `count` leading bytes of a file. Throws FileError.
std::vector<std::uint8_t> readFilePrefix(const std::string& path, std::size_t count);

// Writes an output so that it appears complete or not at all: the bytes go to a temporary file
// in the target's folder, which replaces the target only on commit(). Without commit() (or when
// anything failed) the temporary file is removed and an existing target stays as it was.
// A target that is a symbolic link stays a link: the file it leads to is the one written, with
// the temporary file in that file's folder. A replaced file keeps its permission bits (on
// Windows its attributes and access rights), and when root writes, its owner and group.
class AtomicFileSink final : public ByteSink {
public:
    // Creates the temporary file; a failure is kept and reported by failed()/failure().
    explicit AtomicFileSink(std::string targetPath);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void write(std::span<const std::uint8_t> bytes) override;
    bool failed() const noexcept override { return !failure_.empty(); }
    std::string failure() const override { return failure_; }
    // The system's error number of the first failure (see FileError), 0 when it had none.
    int failureCode() const noexcept { return failureCode_; }

    // Flushes, syncs and renames over the target. Returns false (with failure() set) when
    // anything on the way failed; the target is then untouched.
    bool commit();
    // The same, but a file that exists at the target (even one that appeared a moment ago) is
    // never replaced, nor is a link there: the commit then fails and targetExists() tells why.
    bool commitWithoutReplacing();
    bool targetExists() const noexcept { return targetExists_; }

    const std::string& targetPath() const noexcept { return target_; }
    // The file written: the target, or the file a link at the target leads to.
    const std::string& writtenPath() const noexcept { return file_; }
    // The temporary file while it exists (a name beginning with "." in the folder of the file
    // written).
    const std::string& temporaryPath() const noexcept { return temp_; }

private:
    void fail(const std::string& reason);
    void discard() noexcept;
    bool finish(bool replace);
    bool closeHandle();
    bool resolveTarget();
    void keepWhatTheReplacedFileHad();

    std::string target_;
    std::string file_;
    std::string temp_;
    std::string failure_;
    int failureCode_ = 0;
#ifdef _WIN32
    void* handle_ = nullptr; // a HANDLE
#else
    int handle_ = -1;
#endif
    bool committed_ = false;
    bool targetExists_ = false;
    bool targetIsLink_ = false;
};

} // namespace flugweg::platform
