#pragma once

// Reads the KML and GPX files Flugweg writes back into their segments' points, for checks that
// they hold the overlay's segments. Relies on the writers' layout (a point a line).

#include "conversion/track_fix.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::testing {

using MapSegment = std::vector<TrackPoint>;

inline double numberAt(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The value of attribute `name` in a line.
inline double attribute(std::string_view line, std::string_view name) {
    std::string key(1, ' ');
    key.append(name).append("=\"");
    const std::size_t at = line.find(key);
    return at == std::string_view::npos ? 0 : numberAt(line.substr(at + key.size()));
}

inline std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The points of each track segment, in file order.
inline std::vector<MapSegment> gpxSegments(std::string_view gpx) {
    std::vector<MapSegment> segments;
    for (const std::string_view line : linesOf(gpx)) {
        if (line.starts_with("<trkseg>")) {
            segments.emplace_back();
        } else if (line.starts_with("<trkpt ") && !segments.empty()) {
            segments.back().push_back({attribute(line, "lon"), attribute(line, "lat")});
        }
    }
    return segments;
}

// The points of each line in the KML folder named `folder`, in file order.
inline std::vector<MapSegment> kmlSegments(std::string_view kml, std::string_view folder) {
    std::vector<MapSegment> segments;
    bool inFolder = false;
    bool inLine = false;
    const std::string opening = "<Folder><name>" + std::string(folder) + "</name>";
    for (const std::string_view line : linesOf(kml)) {
        if (line.starts_with("<Folder>")) {
            inFolder = line.starts_with(opening);
        } else if (inFolder && line.ends_with("<coordinates>")) {
            segments.emplace_back();
            inLine = true;
        } else if (line.starts_with("</coordinates>")) {
            inLine = false;
        } else if (inFolder && inLine) {
            const std::size_t comma = line.find(',');
            segments.back().push_back({numberAt(line), numberAt(line.substr(comma + 1))});
        }
    }
    return segments;
}

} // namespace flugweg::testing
