#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace flugweg {

// Size of one point in the file: longitude and latitude as little-endian IEEE doubles.
inline constexpr std::size_t pointRecordSize = 8 + 8;

// Most points one record can count (PointCount has 16 bits).
inline constexpr std::size_t maxRecordPoints = 0xFFFF;

// The first 185 bytes of a template overlay: the file header copied to every output, and the
// object header written in front of every line object. Only KindByte, SequenceByte and
// PointCount are ever changed; they keep their last values from pass to pass and file to file.
struct OverlayTemplate {
    static constexpr std::size_t headerSize = 169;
    static constexpr std::size_t objectHeaderSize = 14;
    static constexpr std::size_t pointCountSize = 2;
    static constexpr std::size_t size = headerSize + objectHeaderSize + pointCountSize;
    static_assert(size == 185);
    // The bytes in front of a record's points: the object header and the point count.
    static constexpr std::size_t recordHeadSize = objectHeaderSize + pointCountSize;

    static constexpr std::size_t kindByteOffset = headerSize + 8;                  // 177
    static constexpr std::size_t sequenceByteOffset = headerSize + 10;             // 179
    static constexpr std::size_t pointCountOffset = headerSize + objectHeaderSize; // 183

    std::array<std::uint8_t, size> bytes{};

    std::uint8_t kindByte() const noexcept { return bytes[kindByteOffset]; }
    void setKindByte(std::uint8_t value) noexcept { bytes[kindByteOffset] = value; }
    std::uint8_t sequenceByte() const noexcept { return bytes[sequenceByteOffset]; }
    void setSequenceByte(std::uint8_t value) noexcept { bytes[sequenceByteOffset] = value; }
    std::uint16_t pointCount() const noexcept {
        return static_cast<std::uint16_t>(bytes[pointCountOffset] |
                                          (bytes[pointCountOffset + 1] << 8));
    }
    void setPointCount(std::uint16_t count) noexcept {
        bytes[pointCountOffset] = static_cast<std::uint8_t>(count & 0xFF);
        bytes[pointCountOffset + 1] = static_cast<std::uint8_t>(count >> 8);
    }

    std::span<const std::uint8_t, headerSize> header() const noexcept {
        return std::span<const std::uint8_t, size>(bytes).first<headerSize>();
    }
    // Object header followed by the point count: the 16 bytes in front of every record's points.
    std::span<const std::uint8_t, recordHeadSize> recordHead() const noexcept {
        return std::span<const std::uint8_t, size>(bytes).last<recordHeadSize>();
    }

    // A template from the leading bytes of a template file; fewer than `size` bytes is no template.
    static bool fromBytes(std::span<const std::uint8_t> data, OverlayTemplate& out) noexcept;
};

} // namespace flugweg
