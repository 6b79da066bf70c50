#include "platform/file_io.h"

#include "platform/large_block_memory.h"
#include "platform/system_error_text.h"

#include <algorithm>
#include <array>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace flugweg::platform {

FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {
}

namespace {

constexpr const char* folderReason = "is a folder";

#ifdef _WIN32

class ReadHandle {
public:
    explicit ReadHandle(const std::string& path) : path_(path) {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            throw FileError(path, folderReason);
        }
        // Others may read the log meanwhile, but no one may write it.
        handle_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            throw FileError(path, lastSystemErrorText());
        }
    }
    ~ReadHandle() { CloseHandle(handle_); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    std::size_t sizeHint() const {
        LARGE_INTEGER size;
        return GetFileSizeEx(handle_, &size) ? static_cast<std::size_t>(size.QuadPart) : 0;
    }
    // Reads up to `count` bytes; 0 at the end of the file.
    std::size_t read(char* into, std::size_t count) {
        DWORD done = 0;
        const DWORD ask = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        if (!ReadFile(handle_, into, ask, &done, nullptr)) {
            throw FileError(path_, lastSystemErrorText());
        }
        return done;
    }

private:
    const std::string& path_;
    HANDLE handle_;
};

#else

class ReadHandle {
public:
    explicit ReadHandle(const std::string& path) : path_(path) {
        handle_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (handle_ < 0) {
            throw FileError(path, lastSystemErrorText());
        }
        struct stat info;
        if (fstat(handle_, &info) != 0) {
            const std::string reason = lastSystemErrorText();
            close(handle_);
            throw FileError(path, reason);
        }
        if (S_ISDIR(info.st_mode)) {
            close(handle_);
            throw FileError(path, folderReason);
        }
        size_ = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    }
    ~ReadHandle() { close(handle_); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    std::size_t sizeHint() const { return size_; }
    std::size_t read(char* into, std::size_t count) {
        for (;;) {
            const ssize_t done = ::read(handle_, into, count > 0x40000000u ? 0x40000000u : count);
            if (done >= 0) {
                return static_cast<std::size_t>(done);
            }
            if (errno != EINTR) {
                throw FileError(path_, lastSystemErrorText());
            }
        }
    }

private:
    const std::string& path_;
    int handle_ = -1;
    std::size_t size_ = 0;
};

#endif

constexpr std::size_t hugePage = 2 * 1024 * 1024;

// Asks for huge pages where a large block lies: a 74 MB log otherwise takes some 18,000 page
// faults, which cost more than reading it. A hint only.
void adviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size >= 4 * hugePage) {
        const auto begin = reinterpret_cast<std::uintptr_t>(data);
        const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
        const std::uintptr_t last = (begin + size) & ~(hugePage - 1);
        if (last > first) {
            madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
        }
    }
#endif
}

// Reads until `into` is full or the file ends; how much was read.
std::size_t readInto(ReadHandle& file, char* into, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const std::size_t done = file.read(into + filled, size - filled);
        if (done == 0) {
            break;
        }
        filled += done;
    }
    return filled;
}

// Appends whatever the file still holds.
void readRest(ReadHandle& file, std::string& bytes) {
    std::array<char, 64 * 1024> more;
    while (const std::size_t done = file.read(more.data(), more.size())) {
        bytes.append(more.data(), done);
    }
}

} // namespace

std::string readWholeFile(const std::string& path) {
    ReadHandle file(path);
    // Sized once from the file's size; a file that grows meanwhile (or one whose size the system
    // does not know, as in /proc) is read on until its end all the same.
    std::string bytes;
    bytes.reserve(file.sizeHint());
    adviseHugePages(bytes.data(), file.sizeHint());
    bytes.resize(file.sizeHint());
    bytes.resize(readInto(file, bytes.data(), bytes.size()));
    readRest(file, bytes);
    return bytes;
}

LineBuffer readLogLines(const std::string& path) {
    ReadHandle file(path);
    const std::size_t size = file.sizeHint();
    std::pmr::memory_resource* const memory = largeBlockMemory();
    // Uninitialised room: zeroing a large block first would touch every page twice.
    char* const block = static_cast<char*>(memory->allocate(size + 1, 1));
    std::shared_ptr<const void> owner(block, [memory, size](const void* data) {
        memory->deallocate(const_cast<void*>(data), size + 1, 1);
    });
    const std::size_t filled = readInto(file, block, size);
    if (filled == size) {
        std::string more;
        readRest(file, more);
        if (!more.empty()) {
            // The file grew while it was read (or its size is not known): one string after all.
            std::string bytes(block, filled);
            bytes += more;
            return LineBuffer(std::move(bytes), memory);
        }
    }
    return LineBuffer(std::move(owner), std::string_view(block, filled), memory);
}

void readFileInPieces(const std::string& path, std::vector<char>& buffer,
                      const std::function<bool(std::string_view)>& take) {
    // Small enough to stay in the processor's cache between the copy from the system and the
    // reading of its lines, large enough that the calls cost nothing beside the copying.
    constexpr std::size_t pieceSize = 256 * 1024;
    if (buffer.size() < pieceSize) {
        buffer.resize(pieceSize);
    }
    ReadHandle file(path);
    while (const std::size_t done = file.read(buffer.data(), buffer.size())) {
        if (!take(std::string_view(buffer.data(), done))) {
            return;
        }
    }
}

std::vector<std::uint8_t> readFilePrefix(const std::string& path, std::size_t count) {
    ReadHandle file(path);
    // A small file takes no more room than it has bytes (and one more to see its end).
    const std::size_t hint = file.sizeHint();
    std::vector<std::uint8_t> bytes(hint > 0 && hint < count ? hint + 1 : count);
    std::size_t filled = 0;
    while (filled < count) {
        if (filled == bytes.size()) {
            bytes.resize(std::min(count, bytes.size() * 2));
        }
        const std::size_t done =
            file.read(reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled);
        if (done == 0) {
            break;
        }
        filled += done;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace flugweg::platform
