#pragma once

#include "byte_sink.h"
#include "overlay_template.h"
#include "track_fix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace flugweg {

// Size of one point record in the file: longitude and latitude as little-endian IEEE doubles.
inline constexpr std::size_t pointRecordSize = 8 + 8;

// Most points one record can count.
inline constexpr std::size_t maxRecordPoints = 0xFFFF;

// Buffers the bytes of one output and hands them to a sink in large blocks.
class OverlayWriter {
public:
    explicit OverlayWriter(ByteSink& sink) : sink_(sink) {}
    OverlayWriter(const OverlayWriter&) = delete;
    OverlayWriter& operator=(const OverlayWriter&) = delete;
    ~OverlayWriter() { flush(); }

    void put(std::span<const std::uint8_t> bytes);
    void putPoint(const TrackPoint& point);
    // Hands everything buffered to the sink.
    void flush();

    ByteSink& sink() noexcept { return sink_; }

private:
    static constexpr std::size_t capacity = 1 << 16;
    ByteSink& sink_;
    std::size_t used_ = 0;
    std::array<std::uint8_t, capacity> buffer_;
};

// Writes the template's 169 header bytes.
void writeHeader(OverlayWriter& out, const OverlayTemplate& tmpl);

// Sets the template's PointCount to the number of points and writes the record: object header,
// point count, points. Callers pass at most maxRecordPoints points.
void writeSegment(OverlayWriter& out, OverlayTemplate& tmpl, std::span<const TrackPoint> points);

} // namespace flugweg
