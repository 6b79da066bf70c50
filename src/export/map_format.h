#pragma once

// Constants: any thread.

#include <cstdint>
#include <string_view>

namespace flugweg {

// The map formats a log's climbs and glides are written in beside the overlay.
enum class MapFormat : std::uint8_t {
    Kml,
    Gpx,
};

// ".kml", ".gpx".
constexpr std::string_view mapExtension(MapFormat format) noexcept {
    return format == MapFormat::Kml ? ".kml" : ".gpx";
}

} // namespace flugweg
