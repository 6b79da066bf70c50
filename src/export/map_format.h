#pragma once

// Constants: any thread.

#include <cstdint>
#include <string_view>

namespace flugweg {

// The map formats a log's climbs and glides are written in beside the overlay.
enum class MapFormat : std::uint8_t {
    Kml,
    Gpx,
    Kmz, // the KML, compressed into a zip archive as doc.kml
};

// ".kml", ".gpx", ".kmz".
constexpr std::string_view mapExtension(MapFormat format) noexcept {
    switch (format) {
    case MapFormat::Kml:
        return ".kml";
    case MapFormat::Gpx:
        return ".gpx";
    case MapFormat::Kmz:
        break;
    }
    return ".kmz";
}

} // namespace flugweg
