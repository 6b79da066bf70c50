#pragma once

// The climb and glide segments of a log found the plainest way, pass by pass over the lines with
// the slow fix reader and a comparison in extended precision, for checking that the figures are
// those of the overlay's own segments: for each segment, its first fix and the last fix of its
// own kind (task lines are positions, not fixes; the one fix of the other kind a segment goes on
// through is not its own).

#include "conversion/fix_reader.h"
#include "conversion/line_buffer.h"
#include "conversion/segmentation.h"
#include "support/reference_conversion.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace flugweg::testing {

struct ReferenceSegment {
    PassMode pass = PassMode::Climb;
    std::uint32_t firstFix = 0; // numbered as the core numbers positions
    std::uint32_t lastOwnFix = 0;

    friend bool operator==(const ReferenceSegment&, const ReferenceSegment&) = default;
};

inline std::vector<ReferenceSegment> referenceSegments(const LineBuffer& lines, float dZ) {
    const bool gnss = hasNoPressureAltitude(lines);
    std::vector<ReferenceSegment> segments;
    for (const PassMode pass : {PassMode::Climb, PassMode::Glide}) {
        // The open segment: its points (position numbers), whether each is a fix and its own.
        struct Point {
            std::uint32_t number;
            bool fix;
            bool own;
        };
        std::vector<Point> open;
        const auto flush = [&] {
            if (open.size() > 1) {
                ReferenceSegment segment{pass, 0, 0};
                bool any = false;
                for (const Point& point : open) {
                    if (!point.fix) {
                        continue;
                    }
                    if (!any) {
                        any = true;
                        segment.firstFix = segment.lastOwnFix = point.number;
                    } else if (point.own) {
                        segment.lastOwnFix = point.number;
                    }
                }
                if (any) {
                    segments.push_back(segment);
                }
            }
            open.clear();
        };
        long double previous = 0;
        int misses = 0;
        std::uint32_t number = 0;
        for (const std::string_view line : lines) {
            const auto fix = gnss && !line.empty() && line[0] == 'B'
                                 ? readFixLine(withGnssAltitude(line))
                                 : readFixLine(line);
            if (!fix) {
                continue;
            }
            const long double difference = fix->altitude - previous;
            const bool climbs = difference >= static_cast<long double>(dZ);
            const bool own = climbs == (pass == PassMode::Climb);
            const Point point{number++, fix->kind == TrackLineKind::Fix, own};
            if (own) {
                open.push_back(point);
                misses = 0;
            } else if (++misses > 1) {
                flush();
            } else {
                open.push_back(point);
            }
            previous = fix->altitude;
        }
        flush();
    }
    return segments;
}

} // namespace flugweg::testing
