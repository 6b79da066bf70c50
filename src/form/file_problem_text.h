#pragma once

#include <string>
#include <string_view>

namespace flugweg {

namespace platform {
class AtomicFileSink;
class FileError;
} // namespace platform

// What went wrong with a file, as far as the window words it itself.
enum class FileProblem {
    NotFound,
    NoPermission,
    DiskFull,
    ReadOnly,
    TooLarge,
    InUse,
    IsFolder,
    Other
};

// The kind of a system error number (errno; GetLastError() on Windows).
FileProblem fileProblemOf(int systemCode) noexcept;

// The window's German words for a kind; empty for Other, which keeps the system's own words.
std::string_view germanReason(FileProblem problem) noexcept;

// Why a file could not be read or written, in German where the kind is known, otherwise as the
// system worded it.
std::string reasonText(int systemCode, std::string_view systemText);
std::string readFailureText(const platform::FileError& error);
std::string writeFailureText(const platform::AtomicFileSink& sink);
// A log too large to hold in memory.
std::string tooLargeToHoldText();

} // namespace flugweg
