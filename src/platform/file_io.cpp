#include "platform/file_io.h"

#include "platform/large_block_memory.h"
#include "platform/system_error_text.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include "platform/wide_text.h"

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

namespace {

PlatformError folderError(const std::string& path) {
    return {ErrorKind::IsFolder, path, "is a folder"};
}

PlatformError tooLargeError(const std::string& path) {
    return {ErrorKind::TooLarge, path, "too large to be read into memory"};
}

// The most a block of the file may take; more cannot be held in one string on a 32-bit system.
constexpr std::uint64_t largestBlock = PTRDIFF_MAX / 2;

#ifdef _WIN32

class ReadHandle {
public:
    explicit ReadHandle(const std::string& path) : path_(path) {}
    ~ReadHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    Result<void> open() {
        const std::wstring wide = toWide(path_);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return folderError(path_);
        }
        // Others may read the log meanwhile, but no one may write it.
        handle_ = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            return lastSystemError(path_);
        }
        LARGE_INTEGER size;
        if (GetFileSizeEx(handle_, &size)) {
            if (static_cast<std::uint64_t>(size.QuadPart) > largestBlock) {
                return tooLargeError(path_);
            }
            size_ = static_cast<std::size_t>(size.QuadPart);
        }
        return {};
    }

    std::size_t sizeHint() const { return size_; }
    // Reads up to `count` bytes; 0 at the end of the file.
    Result<std::size_t> read(char* into, std::size_t count) {
        DWORD done = 0;
        const DWORD ask = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        if (!ReadFile(handle_, into, ask, &done, nullptr)) {
            return lastSystemError(path_);
        }
        return std::size_t{done};
    }
    const std::string& path() const { return path_; }

private:
    const std::string& path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::size_t size_ = 0;
};

#else

class ReadHandle {
public:
    explicit ReadHandle(const std::string& path) : path_(path) {}
    ~ReadHandle() {
        if (handle_ >= 0) {
            close(handle_);
        }
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    Result<void> open() {
        handle_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (handle_ < 0) {
            return lastSystemError(path_);
        }
        struct stat info;
        if (fstat(handle_, &info) != 0) {
            return lastSystemError(path_);
        }
        if (S_ISDIR(info.st_mode)) {
            return folderError(path_);
        }
        if (S_ISREG(info.st_mode)) {
            if (static_cast<std::uint64_t>(info.st_size) > largestBlock) {
                return tooLargeError(path_);
            }
            size_ = static_cast<std::size_t>(info.st_size);
        }
        return {};
    }

    std::size_t sizeHint() const { return size_; }
    Result<std::size_t> read(char* into, std::size_t count) {
        for (;;) {
            const ssize_t done = ::read(handle_, into, count > 0x40000000u ? 0x40000000u : count);
            if (done >= 0) {
                return static_cast<std::size_t>(done);
            }
            if (errno != EINTR) {
                return lastSystemError(path_);
            }
        }
    }
    const std::string& path() const { return path_; }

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
Result<std::size_t> readInto(ReadHandle& file, char* into, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const Result<std::size_t> done = file.read(into + filled, size - filled);
        if (!done) {
            return done.error();
        }
        if (*done == 0) {
            break;
        }
        filled += *done;
    }
    return filled;
}

// Appends whatever the file still holds.
Result<void> readRest(ReadHandle& file, std::string& bytes) {
    std::array<char, 64 * 1024> more;
    for (;;) {
        const Result<std::size_t> done = file.read(more.data(), more.size());
        if (!done) {
            return done.error();
        }
        if (*done == 0) {
            return {};
        }
        if (bytes.size() + *done > largestBlock) {
            return tooLargeError(file.path());
        }
        bytes.append(more.data(), *done);
    }
}

} // namespace

Result<std::string> readWholeFile(const std::string& path) try {
    ReadHandle file(path);
    if (Result<void> opened = file.open(); !opened) {
        return opened.error();
    }
    // Sized once from the file's size; a file that grows meanwhile (or one whose size the system
    // does not know, as in /proc) is read on until its end all the same.
    std::string bytes;
    bytes.reserve(file.sizeHint());
    adviseHugePages(bytes.data(), file.sizeHint());
    bytes.resize(file.sizeHint());
    const Result<std::size_t> filled = readInto(file, bytes.data(), bytes.size());
    if (!filled) {
        return filled.error();
    }
    bytes.resize(*filled);
    if (Result<void> rest = readRest(file, bytes); !rest) {
        return rest.error();
    }
    return bytes;
} catch (const std::bad_alloc&) {
    return tooLargeError(path);
} catch (const std::length_error&) {
    return tooLargeError(path);
}

Result<LineBuffer> readLogLines(const std::string& path) try {
    ReadHandle file(path);
    if (Result<void> opened = file.open(); !opened) {
        return opened.error();
    }
    const std::size_t size = file.sizeHint();
    std::pmr::memory_resource* const memory = largeBlockMemory();
    // Uninitialised room: zeroing a large block first would touch every page twice.
    char* const block = static_cast<char*>(memory->allocate(size + 1, 1));
    std::shared_ptr<const void> owner(block, [memory, size](const void* data) {
        memory->deallocate(const_cast<void*>(data), size + 1, 1);
    });
    const Result<std::size_t> filled = readInto(file, block, size);
    if (!filled) {
        return filled.error();
    }
    if (*filled == size) {
        std::string more;
        if (Result<void> rest = readRest(file, more); !rest) {
            return rest.error();
        }
        if (!more.empty()) {
            // The file grew while it was read (or its size is not known): one string after all.
            std::string bytes(block, *filled);
            bytes += more;
            return LineBuffer(std::move(bytes), memory);
        }
    }
    return LineBuffer(std::move(owner), std::string_view(block, *filled), memory);
} catch (const std::bad_alloc&) {
    return tooLargeError(path);
} catch (const std::length_error&) {
    return tooLargeError(path);
}

namespace {

// Small enough to stay in the processor's cache between the copy from the system and the
// reading of its lines, large enough that handing a piece over costs nothing beside the copying.
constexpr std::size_t pieceSize = 256 * 1024;

// Two halves of one buffer: a thread of its own reads the file into one while the caller's
// thread takes the other, so that the system's copying of the file runs beside the caller's
// work instead of before it.
class PieceReader {
public:
    PieceReader(ReadHandle& file, char* room) : file_(file), room_(room) {
        thread_ = std::thread([this] { readAll(); });
    }
    ~PieceReader() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    // The next piece, empty at the end of the file, or the failure of the reading.
    Result<std::string_view> next() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (holding_) { // the piece handed out last is free again
            pieces_[taken_].full = false;
            taken_ ^= 1;
            holding_ = false;
            changed_.notify_all();
        }
        Piece& current = pieces_[taken_];
        changed_.wait(lock, [&current] { return current.full; });
        if (current.error) {
            return *current.error;
        }
        holding_ = true;
        return std::string_view(room_ + taken_ * pieceSize, current.size);
    }

private:
    struct Piece {
        std::size_t size = 0;
        bool full = false;
        std::optional<PlatformError> error;
    };

    void readAll() {
        for (int i = 0;; i ^= 1) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [this, i] { return stop_ || !pieces_[i].full; });
                if (stop_) {
                    return;
                }
            }
            const Result<std::size_t> done = readInto(file_, room_ + i * pieceSize, pieceSize);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                pieces_[i] = done ? Piece{*done, true, std::nullopt} : Piece{0, true, done.error()};
            }
            changed_.notify_all();
            if (!done || *done == 0) {
                return;
            }
        }
    }

    ReadHandle& file_;
    char* room_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Piece pieces_[2];
    int taken_ = 0;        // the piece the caller has or waits for
    bool holding_ = false; // the caller has it
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

Result<void> readFileInPieces(const std::string& path, std::vector<char>& buffer,
                              const std::function<bool(std::string_view)>& take) {
    ReadHandle file(path);
    if (Result<void> opened = file.open(); !opened) {
        return opened;
    }
    if (buffer.size() < 2 * pieceSize) {
        buffer.resize(2 * pieceSize);
    }
    if (file.sizeHint() <= pieceSize) { // one piece: not worth a thread
        for (;;) {
            const Result<std::size_t> done = file.read(buffer.data(), pieceSize);
            if (!done) {
                return done.error();
            }
            if (*done == 0 || !take(std::string_view(buffer.data(), *done))) {
                return {};
            }
        }
    }
    PieceReader reader(file, buffer.data());
    for (;;) {
        const Result<std::string_view> piece = reader.next();
        if (!piece) {
            return piece.error();
        }
        if (piece->empty() || !take(*piece)) {
            return {};
        }
    }
}

Result<std::vector<std::uint8_t>> readFilePrefix(const std::string& path, std::size_t count) {
    ReadHandle file(path);
    if (Result<void> opened = file.open(); !opened) {
        return opened.error();
    }
    // A small file takes no more room than it has bytes (and one more to see its end).
    const std::size_t hint = file.sizeHint();
    std::vector<std::uint8_t> bytes(hint > 0 && hint < count ? hint + 1 : count);
    std::size_t filled = 0;
    while (filled < count) {
        if (filled == bytes.size()) {
            bytes.resize(std::min(count, bytes.size() * 2));
        }
        const Result<std::size_t> done =
            file.read(reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled);
        if (!done) {
            return done.error();
        }
        if (*done == 0) {
            break;
        }
        filled += *done;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace flugweg::platform
