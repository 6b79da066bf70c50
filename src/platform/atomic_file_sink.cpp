#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error_text.h"

#include <chrono>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

} // namespace

void AtomicFileSink::fail(const std::string& reason) {
    if (failure_.empty()) {
        failure_ = reason.empty() ? std::string("write failed") : reason;
    }
}

#ifdef _WIN32

AtomicFileSink::AtomicFileSink(std::string targetPath) : target_(std::move(targetPath)) {
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::string temp = temporaryName(target_);
        HANDLE handle = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = handle;
            temp_ = std::move(temp);
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            fail(lastSystemErrorText());
            return;
        }
    }
    fail("no free name for a temporary file");
}

void AtomicFileSink::write(std::span<const std::uint8_t> bytes) {
    while (!failed() && !bytes.empty()) {
        const DWORD ask =
            bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD done = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), bytes.data(), ask, &done, nullptr)) {
            fail(lastSystemErrorText());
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
        fail(lastSystemErrorText());
    }
    const bool closed = CloseHandle(static_cast<HANDLE>(handle_)) != 0;
    handle_ = nullptr;
    if (!closed) {
        fail(lastSystemErrorText());
    }
    return flushed && closed;
}

bool AtomicFileSink::finish(bool replace) {
    if (committed_) {
        return !failed();
    }
    if (failed() || !closeHandle()) {
        discard();
        return false;
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExA(temp_.c_str(), target_.c_str(), flags)) {
        const DWORD code = GetLastError();
        targetExists_ = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
        fail(lastSystemErrorText());
        discard();
        return false;
    }
    temp_.clear();
    committed_ = true;
    return true;
}

void AtomicFileSink::discard() noexcept {
    if (handle_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
    if (!temp_.empty()) {
        DeleteFileA(temp_.c_str());
        temp_.clear();
    }
}

#else

AtomicFileSink::AtomicFileSink(std::string targetPath) : target_(std::move(targetPath)) {
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::string temp = temporaryName(target_);
        // Created with 0666 so that the umask gives the final file its usual permissions.
        const int handle = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            handle_ = handle;
            temp_ = std::move(temp);
            return;
        }
        if (errno != EEXIST) {
            fail(lastSystemErrorText());
            return;
        }
    }
    fail("no free name for a temporary file");
}

void AtomicFileSink::write(std::span<const std::uint8_t> bytes) {
    while (!failed() && !bytes.empty()) {
        const ssize_t done = ::write(handle_, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno != EINTR) {
                fail(lastSystemErrorText());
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
        fail(lastSystemErrorText());
    }
    if (close(handle_) != 0 && ok) { // NFS reports some write errors only here
        ok = false;
        fail(lastSystemErrorText());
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

bool AtomicFileSink::finish(bool replace) {
    if (committed_) {
        return !failed();
    }
    if (failed() || !closeHandle()) {
        discard();
        return false;
    }
    const int result = replace ? std::rename(temp_.c_str(), target_.c_str())
                               : renameNoReplace(temp_.c_str(), target_.c_str());
    if (result != 0) {
        targetExists_ = errno == EEXIST;
        fail(lastSystemErrorText());
        discard();
        return false;
    }
    temp_.clear();
    committed_ = true;
    return true;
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

bool AtomicFileSink::commit() {
    return finish(true);
}

bool AtomicFileSink::commitWithoutReplacing() {
    return finish(false);
}

} // namespace flugweg::platform
