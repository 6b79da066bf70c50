#pragma once

// The fixes of a log as the conversion reads them, through the one reading it does.

#include "conversion/overlay_template.h"
#include "conversion/segmentation.h"

#include <string_view>
#include <vector>

namespace flugweg::testing {

// The fixes of the reading the conversion chooses for `altitude`.
inline std::vector<TrackFix> fixesRead(const LineBuffer& lines, float dZ = 0.0f,
                                       AltitudeChoice altitude = AltitudeChoice::Auto) {
    struct Collect final : FixObserver {
        std::vector<TrackFix> fixes[2]; // pressure, GNSS
        AltitudeSource source = AltitudeSource::Pressure;
        void fix(std::string_view, const TrackFix& fix, AltitudeSource read, bool) override {
            fixes[read == AltitudeSource::Gnss].push_back(fix);
        }
        void chosen(AltitudeSource read) override { source = read; }
    } collect;
    OverlayTemplate tmpl;
    segmentLog(lines, dZ, tmpl, &collect, altitude);
    return std::move(collect.fixes[collect.source == AltitudeSource::Gnss]);
}

} // namespace flugweg::testing
