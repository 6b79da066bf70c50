/*
 * Turns errno values and Windows error codes into a PlatformError: a portable kind, the path
 * concerned and the system's own text. The kind functions fold many codes into a few kinds,
 * errnoError and windowsError add path and text, and lastSystemError fetches the code for them.
 * Call it straight after the failed call, since a further system call may overwrite that code.
 */
#include "platform/platform_error.h"

#include "platform/system_error_text.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace flugweg::platform {

std::string PlatformError::message() const {
    return path.empty() ? text : path + ": " + text;
}

ErrorKind errnoKind(int error) noexcept {
    switch (error) {
    case ENOENT:
    // A part of the path that is a file, not a folder, also means that nothing exists there.
    case ENOTDIR:
        return ErrorKind::NotFound;
    case EACCES:
    case EPERM:
        return ErrorKind::NoPermission;
    case EBUSY:
    case ETXTBSY:
        return ErrorKind::InUse;
    case EEXIST:
        return ErrorKind::Exists;
    case ENOSPC:
#ifdef EDQUOT
    // A used-up quota counts as a full disk, even when the drive itself has room left.
    case EDQUOT:
#endif
        return ErrorKind::DiskFull;
    case EROFS:
        return ErrorKind::ReadOnly;
    case EFBIG:
    case EOVERFLOW: // larger than the file offsets the call can give
    case ENOMEM:
        return ErrorKind::TooLarge;
    case EISDIR:
        return ErrorKind::IsFolder;
    default:
        return ErrorKind::Other;
    }
}

PlatformError errnoError(int error, std::string path) {
    return {errnoKind(error), std::move(path), errnoText(error)};
}

#ifdef _WIN32

namespace {
constexpr unsigned long diskQuotaExceeded =
    1295; // ERROR_DISK_QUOTA_EXCEEDED, not in MinGW's headers
} // namespace

ErrorKind windowsErrorKind(unsigned long code) noexcept {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NOT_READY: // a drive without its medium
        return ErrorKind::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return ErrorKind::NoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return ErrorKind::InUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return ErrorKind::Exists;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case diskQuotaExceeded:
        return ErrorKind::DiskFull;
    case ERROR_WRITE_PROTECT:
        return ErrorKind::ReadOnly;
    case ERROR_FILE_TOO_LARGE:
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ErrorKind::TooLarge;
    default:
        return ErrorKind::Other;
    }
}

PlatformError windowsError(unsigned long code, std::string path) {
    return {windowsErrorKind(code), std::move(path), windowsErrorText(code)};
}

PlatformError lastSystemError(const std::string& path) {
    // Read before anything else: copying the path and fetching the text may replace the thread's
    // last error.
    const DWORD code = GetLastError();
    return windowsError(code, path);
}

#else

PlatformError lastSystemError(const std::string& path) {
    // Saved first, because the path is copied for errnoError's by-value parameter, and that
    // allocation may change errno.
    const int code = errno;
    return errnoError(code, path);
}

#endif

} // namespace flugweg::platform
