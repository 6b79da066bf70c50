/*
 * Answers questions about a path by asking the system anew on each call, with one set of functions
 * for Windows and one for POSIX systems. Nothing is kept between calls, so an answer holds only
 * for that moment. The yes/no functions fold a failed lookup into their answer, while fileIdentity
 * hands the failure back as an error.
 */
#include "platform/file_status.h"

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#endif

namespace flugweg::platform {

#ifdef _WIN32

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isOrdinaryFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool pathExists(const std::string& path) {
    if (GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const DWORD code = GetLastError();
    // Any other failure, such as denied access, leaves open that the name is taken, so it counts
    // as existing.
    return code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND;
}

Result<FileIdentity> fileIdentity(const std::string& path) {
    // Opened for its attributes only, sharing everything; a folder needs backup semantics to
    // be opened at all. Links and junctions are followed.
    HANDLE handle = CreateFileW(toWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastSystemError(path);
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) {
        // Fetched before CloseHandle, which may overwrite the thread's last error.
        const PlatformError error = lastSystemError(path);
        CloseHandle(handle);
        return error;
    }
    CloseHandle(handle);
    // The index comes in two 32-bit halves, widened before the shift: high 1 and low 5 give
    // 4294967301.
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                            info.nFileIndexLow};
}

#else

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isOrdinaryFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool pathExists(const std::string& path) {
    // lstat looks at the link itself, so a broken link still counts as there.
    struct stat info;
    // A name that cannot be looked at (a folder without search permission) counts as taken:
    // better a new name than a replaced file.
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

Result<FileIdentity> fileIdentity(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return lastSystemError(path);
    }
    // Inode numbers repeat between devices, so the device is part of the identity.
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

#endif

} // namespace flugweg::platform
