#include "platform/file_io.h"

#include "platform/large_block_memory.h"
#include "platform/system_error_text.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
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

FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {
}

namespace {

constexpr const char* folderReason = "is a folder";

#ifdef _WIN32

class ReadHandle {
public:
    explicit ReadHandle(const std::string& path) : path_(path) {
        const std::wstring wide = toWide(path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            throw FileError(path, folderReason);
        }
        // Others may read the log meanwhile, but no one may write it.
        handle_ = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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

    // The next piece, empty at the end of the file; rethrows what the reading threw.
    std::string_view next() {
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
            std::rethrow_exception(current.error);
        }
        holding_ = true;
        return {room_ + taken_ * pieceSize, current.size};
    }

private:
    struct Piece {
        std::size_t size = 0;
        bool full = false;
        std::exception_ptr error;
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
            std::size_t done = 0;
            std::exception_ptr error;
            try {
                done = readInto(file_, room_ + i * pieceSize, pieceSize);
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                pieces_[i] = {done, true, error};
            }
            changed_.notify_all();
            if (done == 0 || error) {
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

void readFileInPieces(const std::string& path, std::vector<char>& buffer,
                      const std::function<bool(std::string_view)>& take) {
    ReadHandle file(path);
    if (buffer.size() < 2 * pieceSize) {
        buffer.resize(2 * pieceSize);
    }
    if (file.sizeHint() <= pieceSize) { // one piece: not worth a thread
        while (const std::size_t done = file.read(buffer.data(), pieceSize)) {
            if (!take(std::string_view(buffer.data(), done))) {
                return;
            }
        }
        return;
    }
    PieceReader reader(file, buffer.data());
    for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next()) {
        if (!take(piece)) {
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
