#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error_text.h"

#include <chrono>
#include <random>

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace flugweg::platform {

namespace {

// A name that no other writer picks at the same moment: the target's name behind a "." (so a
// search never lists it and a user sees what it belongs to) and a random tail.
std::string temporaryName(std::string_view target) {
    static std::mt19937_64 random([] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(now);
    }());
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::string folder = parentFolder(target);
    std::string_view name = fileNameOf(target);
    name = name.substr(0, 200); // room for the tail within the longest name a folder takes
    std::string result = folder.empty() ? std::string() : withTrailingSeparator(folder);
    result += '.';
    result += name;
    result += '.';
    for (int i = 0; i < 8; ++i) {
        result += letters[random() % (sizeof letters - 1)];
    }
    return result;
}

constexpr int createAttempts = 100;
constexpr int maxLinkHops = 40; // as many links in a row as Linux follows

} // namespace

void AtomicFileSink::fail(PlatformError error) {
    if (!error_) {
        if (error.text.empty()) {
            error.text = "write failed";
        }
        error_ = std::move(error);
    }
}

// Every failure is told with the target's path: that is the file the user asked for, whatever
// temporary file or link target the failing call concerned.
void AtomicFileSink::failWithLastError() {
    fail(lastSystemError(target_));
}

#ifdef _WIN32

namespace {

// "\\?\C:\x" and "\\?\UNC\server\share\x" as the usual "C:\x" and "\\server\share\x".
std::string withoutLongPathPrefix(std::string_view path) {
    if (path.starts_with(R"(\\?\UNC\)")) {
        return R"(\\)" + std::string(path.substr(8));
    }
    if (path.starts_with(R"(\\?\)")) {
        path.remove_prefix(4);
    }
    return std::string(path);
}

} // namespace

// A link at the target (a symbolic link, or any reparse point) is followed to the file it
// leads to. A link that leads nowhere cannot be followed on Windows without reading its reparse
// data; it fails rather than being replaced by a file.
bool AtomicFileSink::resolveTarget() {
    file_ = target_;
    const std::wstring target = toWide(target_);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return true;
    }
    targetIsLink_ = true;
    HANDLE handle =
        CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failWithLastError();
        return false;
    }
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < path.size()) {
            break;
        }
        path.resize(length + 1);
    }
    if (length == 0) {
        failWithLastError();
    }
    CloseHandle(handle);
    if (length == 0) {
        return false;
    }
    path.resize(length);
    file_ = withoutLongPathPrefix(toUtf8(path));
    return true;
}

AtomicFileSink::AtomicFileSink(std::string targetPath) : target_(std::move(targetPath)) {
    if (!resolveTarget()) {
        return;
    }
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::string temp = temporaryName(file_);
        HANDLE handle = CreateFileW(toWide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = handle;
            temp_ = std::move(temp);
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            failWithLastError();
            return;
        }
    }
    fail({ErrorKind::Other, target_, "no free name for a temporary file"});
}

void AtomicFileSink::write(std::span<const std::uint8_t> bytes) {
    while (!failed() && !bytes.empty()) {
        const DWORD ask =
            bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD done = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), bytes.data(), ask, &done, nullptr)) {
            failWithLastError();
            return;
        }
        bytes = bytes.subspan(done);
    }
}

bool AtomicFileSink::closeHandle() {
    if (handle_ == nullptr) {
        return true;
    }
    const bool flushed = FlushFileBuffers(static_cast<HANDLE>(handle_)) != 0;
    if (!flushed) {
        failWithLastError();
    }
    const bool closed = CloseHandle(static_cast<HANDLE>(handle_)) != 0;
    handle_ = nullptr;
    if (!closed) {
        failWithLastError();
    }
    return flushed && closed;
}

// Hidden and system stay as the user set them; ReplaceFile keeps the rest of what the replaced
// file had (access rights, creation time, streams).
void AtomicFileSink::keepWhatTheReplacedFileHad() {
    const DWORD attributes = GetFileAttributesW(toWide(file_).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return;
    }
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    SetFileAttributesW(toWide(temp_).c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
}

namespace {

// `oldFileGone` tells of the one failure after which the temporary file is all that is left.
bool replaceFile(const std::string& temp, const std::string& file, bool& oldFileGone) {
    oldFileGone = false;
    const std::wstring wideTemp = toWide(temp);
    const std::wstring wideFile = toWide(file);
    if (ReplaceFileW(wideFile.c_str(), wideTemp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
        return true;
    }
    switch (GetLastError()) {
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT: // the old file is gone, the new one not yet in place
        oldFileGone = true;
        [[fallthrough]];
    case ERROR_FILE_NOT_FOUND: // nothing to replace yet
    case ERROR_NOT_SUPPORTED:  // file systems without it
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
        return MoveFileExW(wideTemp.c_str(), wideFile.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    default:
        return false;
    }
}

} // namespace

Result<void> AtomicFileSink::finish(bool replace) {
    if (committed_) {
        return {};
    }
    if (failed() || !closeHandle()) {
        discard();
        return *error_;
    }
    if (!replace && targetIsLink_) {
        fail(windowsError(ERROR_FILE_EXISTS, target_));
        discard();
        return *error_;
    }
    if (replace) {
        keepWhatTheReplacedFileHad();
    }
    bool oldFileGone = false;
    const bool moved = replace ? replaceFile(temp_, file_, oldFileGone)
                               : MoveFileExW(toWide(temp_).c_str(), toWide(file_).c_str(),
                                             MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
        PlatformError error = lastSystemError(target_);
        if (oldFileGone) {
            // The new bytes are all there is: kept under the temporary name, not removed.
            error.text += "; the new file is " + temp_;
            temp_.clear();
        }
        fail(std::move(error));
        discard();
        return *error_;
    }
    temp_.clear();
    committed_ = true;
    return {};
}

bool removeFile(const std::string& path) noexcept {
    try {
        return DeleteFileW(toWide(path).c_str()) != 0;
    } catch (...) {
        return false;
    }
}

void AtomicFileSink::discard() noexcept {
    if (handle_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
    if (!temp_.empty()) {
        DeleteFileW(toWide(temp_).c_str());
        temp_.clear();
    }
}

#else

// A link at the target is followed to the file it leads to, which need not exist yet: the link
// stays, and the file behind it is replaced in its own folder. Only the last component needs
// this: a rename through linked folders reaches the real folder anyway.
bool AtomicFileSink::resolveTarget() {
    file_ = target_;
    for (int hops = 0;; ++hops) {
        struct stat info;
        if (lstat(file_.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true; // nothing there yet, or the file itself
        }
        if (hops == maxLinkHops) {
            fail(errnoError(ELOOP, target_));
            return false;
        }
        targetIsLink_ = true;
        std::string next(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 256, '\0');
        ssize_t length = 0;
        while ((length = readlink(file_.c_str(), next.data(), next.size())) ==
               static_cast<ssize_t>(next.size())) {
            next.resize(next.size() * 2); // grown since lstat
        }
        if (length <= 0) {
            fail(length < 0 ? lastSystemError(target_) : errnoError(ENOENT, target_));
            return false;
        }
        next.resize(static_cast<std::size_t>(length));
        file_ = isPathSeparator(next[0]) ? std::move(next) : joinPath(parentFolder(file_), next);
    }
}

AtomicFileSink::AtomicFileSink(std::string targetPath) : target_(std::move(targetPath)) {
    if (!resolveTarget()) {
        return;
    }
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::string temp = temporaryName(file_);
        // Created with 0666 so that the umask gives the final file its usual permissions.
        const int handle = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            handle_ = handle;
            temp_ = std::move(temp);
            return;
        }
        if (errno != EEXIST) {
            failWithLastError();
            return;
        }
    }
    fail({ErrorKind::Other, target_, "no free name for a temporary file"});
}

void AtomicFileSink::write(std::span<const std::uint8_t> bytes) {
    while (!failed() && !bytes.empty()) {
        const ssize_t done = ::write(handle_, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno != EINTR) {
                failWithLastError();
            }
            continue;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
}

bool AtomicFileSink::closeHandle() {
    if (handle_ < 0) {
        return true;
    }
    // Data on the disk before the name points at it: after a crash the target is either the
    // old file or the complete new one.
    bool ok = fsync(handle_) == 0;
    if (!ok) {
        failWithLastError();
    }
    if (close(handle_) != 0 && ok) { // NFS reports some write errors only here
        ok = false;
        failWithLastError();
    }
    handle_ = -1;
    return ok;
}

namespace {

// Renames without replacing. renameat2 does it in one step; file systems without it get
// link() + unlink(), which fails just the same when the target exists.
int renameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return -1;
    }
#endif
    if (link(from, to) == 0) {
        unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) {
        return -1;
    }
    // No links either (FAT): look before renaming. Only a file created in between is at risk.
    if (access(to, F_OK) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

} // namespace

// The replaced file's permission bits, and when root writes, its owner and group (others can
// give a file only a group of their own, which is tried too). Best effort: the bytes matter
// more than the metadata, so nothing here fails the commit.
void AtomicFileSink::keepWhatTheReplacedFileHad() {
    struct stat info;
    if (handle_ < 0 || stat(file_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    // Owner first: a change of owner clears bits that the mode then sets again.
    if (fchown(handle_, geteuid() == 0 ? info.st_uid : static_cast<uid_t>(-1), info.st_gid) != 0) {
        // kept as created
    }
    // Set-user and set-group bits are left out: they would hand a new file someone's rights.
    if (fchmod(handle_, info.st_mode & 0777) != 0) {
        // kept as created
    }
}

Result<void> AtomicFileSink::finish(bool replace) {
    if (committed_) {
        return {};
    }
    if (!failed() && replace) {
        keepWhatTheReplacedFileHad();
    }
    if (failed() || !closeHandle()) {
        discard();
        return *error_;
    }
    if (!replace && targetIsLink_) {
        // A link is something at the target, whether or not it leads anywhere.
        fail(errnoError(EEXIST, target_));
        discard();
        return *error_;
    }
    const int result = replace ? std::rename(temp_.c_str(), file_.c_str())
                               : renameNoReplace(temp_.c_str(), target_.c_str());
    if (result != 0) {
        failWithLastError();
        discard();
        return *error_;
    }
    temp_.clear();
    committed_ = true;
    return {};
}

bool removeFile(const std::string& path) noexcept {
    return unlink(path.c_str()) == 0;
}

void AtomicFileSink::discard() noexcept {
    if (handle_ >= 0) {
        close(handle_);
        handle_ = -1;
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

#endif

AtomicFileSink::~AtomicFileSink() {
    if (!committed_) {
        discard();
    }
}

Result<void> AtomicFileSink::commit() {
    return finish(true);
}

Result<void> AtomicFileSink::commitWithoutReplacing() {
    return finish(false);
}

} // namespace flugweg::platform
