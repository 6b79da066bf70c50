#pragma once

#include <string>

namespace flugweg::platform {

// What kind of failure the system reported, so that a front end can give its own reason for it.
enum class ErrorKind {
    NotFound,     // no such file or folder, or a part of the path is missing
    NoPermission, // access denied
    InUse,        // another program holds the file (Windows: a sharing violation)
    Exists,       // something is already there under that name
    DiskFull,     // no room left on the drive, or the user's quota is used up
    ReadOnly,     // the drive or medium is read-only (write-protected)
    TooLarge,     // the file is too large for the file system, or to be read into memory
    IsFolder,     // a file was asked for, a folder is there
    Other,
};

// One failure of the platform layer: its kind, the path it concerns (empty where there is none)
// and the system's own text for it, in UTF-8 and without a line end.
struct PlatformError {
    ErrorKind kind = ErrorKind::Other;
    std::string path;
    std::string text;

    // "<path>: <text>", or the text alone when there is no path.
    std::string message() const;
};

// The failure of the last system call (errno; GetLastError() on Windows) for `path`.
PlatformError lastSystemError(const std::string& path);
// The failure for an errno value.
PlatformError errnoError(int error, std::string path);
#ifdef _WIN32
// The failure for a Windows error code (GetLastError()).
PlatformError windowsError(unsigned long code, std::string path);
#endif

// The kind of an errno value, or of a Windows error code.
ErrorKind errnoKind(int error) noexcept;
#ifdef _WIN32
ErrorKind windowsErrorKind(unsigned long code) noexcept;
#endif

} // namespace flugweg::platform
