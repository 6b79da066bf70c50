#pragma once

// Reads an overlay file back into its records, for checks that a written file is well formed.

#include "conversion/overlay_template.h"
#include "conversion/track_fix.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::testing {

struct OverlayRecord {
    std::uint8_t kindByte = 0;
    std::uint8_t sequenceByte = 0;
    std::string objectHeader; // the 14 bytes in front of the count
    std::vector<TrackPoint> points;
};

inline std::uint64_t littleEndian64(std::string_view bytes) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

// The records after the 169 header bytes; nothing when the file's length does not match its
// counts exactly.
inline std::optional<std::vector<OverlayRecord>> parseOverlayRecords(std::string_view file) {
    constexpr std::size_t header = OverlayTemplate::headerSize;
    if (file.size() < header) {
        return std::nullopt;
    }
    std::vector<OverlayRecord> records;
    std::size_t at = header;
    while (at < file.size()) {
        if (file.size() - at < 16) {
            return std::nullopt;
        }
        OverlayRecord record;
        record.objectHeader = std::string(file.substr(at, 14));
        record.kindByte = static_cast<std::uint8_t>(file[at + 8]);
        record.sequenceByte = static_cast<std::uint8_t>(file[at + 10]);
        const std::size_t count =
            static_cast<std::uint8_t>(file[at + 14]) |
            (static_cast<std::size_t>(static_cast<std::uint8_t>(file[at + 15])) << 8);
        at += 16;
        if ((file.size() - at) / 16 < count) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < count; ++i, at += 16) {
            record.points.push_back(
                {std::bit_cast<double>(littleEndian64(file.substr(at, 8))),
                 std::bit_cast<double>(littleEndian64(file.substr(at + 8, 8)))});
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace flugweg::testing
