/*
 * Serialises overlay headers and records through a fixed buffer into a sink. Bytes reach the sink
 * in the order they were put, whether they pass through the buffer or go straight on.
 */
#include "overlay_writer.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace flugweg {
namespace {

// Shifting makes the result independent of the host's byte order: 1.0 becomes six zero bytes, then
// F0 3F.
void storeLittleEndian(std::uint8_t* out, double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

} // namespace

void OverlayWriter::put(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > capacity - used_) {
        flush();
    }
    // The buffer is empty by now, so writing directly cannot overtake earlier bytes.
    if (bytes.size() >= capacity) {
        sink_.write(bytes);
        return;
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void OverlayWriter::putPoint(const TrackPoint& point) {
    // A point is never split between two blocks.
    if (capacity - used_ < pointRecordSize) {
        flush();
    }
    storeLittleEndian(buffer_.data() + used_, point.longitude);
    storeLittleEndian(buffer_.data() + used_ + 8, point.latitude);
    used_ += pointRecordSize;
}

void OverlayWriter::flush() {
    if (used_ > 0) {
        sink_.write(std::span<const std::uint8_t>(buffer_.data(), used_));
        used_ = 0;
    }
}

void writeHeader(OverlayWriter& out, const OverlayTemplate& tmpl) {
    out.put(tmpl.header());
}

void writeSegment(OverlayWriter& out, OverlayTemplate& tmpl, std::span<const TrackPoint> points) {
    assert(points.size() <= maxRecordPoints);
    // Must precede recordHead(), whose last two bytes are this count: 300 points are stored as 2C
    // 01.
    tmpl.setPointCount(static_cast<std::uint16_t>(points.size()));
    out.put(tmpl.recordHead());
    for (const TrackPoint& point : points) {
        out.putPoint(point);
    }
}

} // namespace flugweg
