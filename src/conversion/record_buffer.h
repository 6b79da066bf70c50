#pragma once

#include "byte_sink.h"
#include "overlay_template.h"
#include "track_fix.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <vector>

namespace flugweg::detail {

// The records of one pass as they are built: each point goes to its place in the file's bytes at
// once, behind room left for its record's head, which is filled in when the segment is written
// or given back when it is not. Everything is a 16-byte unit (a record's head, a point), so the
// blocks, which never move, hold whole units and are handed to the sink as they are. The blocks
// stay for the next log.
class RecordBuffer {
public:
    explicit RecordBuffer(std::pmr::memory_resource* memory) noexcept : memory_(memory) {}
    ~RecordBuffer();
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;

    // Empties the buffer, keeping its blocks.
    void clear() noexcept;

    void add(const TrackPoint& point) {
        if (head_ == nullptr) {
            head_ = next();
            headBlock_ = current_;
        }
        storePoint(next(), point);
    }
    void write(const OverlayTemplate& tmpl, std::size_t /*count*/) noexcept {
        const auto head = tmpl.recordHead();
        std::memcpy(head_, head.data(), head.size());
        head_ = nullptr;
        written_ = true;
    }
    void drop() noexcept;

    // Whether a record was written since clear().
    bool wroteRecord() const noexcept { return written_; }
    std::size_t size() const noexcept;
    void writeTo(ByteSink& out) const;

    // The 16-byte units written so far, record heads and points, read back in order.
    class UnitReader {
    public:
        explicit UnitReader(const RecordBuffer& buffer) noexcept : buffer_(buffer) {}
        // The next unit, or nullptr after the last.
        const std::uint8_t* next() noexcept {
            if (at_ == end_ && !nextBlock()) {
                return nullptr;
            }
            const std::uint8_t* const unit = at_;
            at_ += RecordBuffer::unit;
            return unit;
        }

    private:
        bool nextBlock() noexcept;

        const RecordBuffer& buffer_;
        std::size_t block_ = 0;
        const std::uint8_t* at_ = nullptr;
        const std::uint8_t* end_ = nullptr;
    };

    // A point as its record holds it: longitude, then latitude, little-endian.
    static void storePoint(std::uint8_t* out, const TrackPoint& point) noexcept {
        store(out, point.longitude);
        store(out + 8, point.latitude);
    }

private:
    static constexpr std::size_t unit = pointRecordSize;
    static_assert(OverlayTemplate::recordHeadSize == unit);

    struct Block {
        std::uint8_t* data;
        std::size_t capacity; // bytes, a multiple of `unit`
    };

    // Little-endian, whatever the host's byte order.
    static void store(std::uint8_t* out, double value) noexcept {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &bits, sizeof bits);
        } else {
            for (int i = 0; i < 8; ++i) {
                out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
            }
        }
    }
    std::uint8_t* next() {
        if (cursor_ == limit_) {
            nextBlock();
        }
        std::uint8_t* const at = cursor_;
        cursor_ += unit;
        return at;
    }
    void nextBlock();
    std::size_t used(std::size_t block) const noexcept;

    std::pmr::memory_resource* memory_;
    std::vector<Block> blocks_;
    std::size_t current_ = 0;        // index of the block being filled, when any
    std::uint8_t* cursor_ = nullptr; // the next free unit
    std::uint8_t* limit_ = nullptr;  // the end of the block being filled
    std::uint8_t* head_ = nullptr;   // the head of the open segment, when one is open
    std::size_t headBlock_ = 0;      // the block that head lies in
    bool written_ = false;
};

} // namespace flugweg::detail
