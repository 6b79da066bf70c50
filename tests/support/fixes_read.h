#pragma once

// The fixes of a log as the conversion reads them, through the one reading it does.

#include "conversion/overlay_template.h"
#include "conversion/segmentation.h"

#include <string_view>
#include <vector>

namespace flugweg::testing {

inline std::vector<TrackFix> fixesRead(const LineBuffer& lines, float dZ = 0.0f) {
    struct Collect final : FixObserver {
        std::vector<TrackFix> fixes;
        void fix(std::string_view, const TrackFix& fix) override { fixes.push_back(fix); }
    } collect;
    OverlayTemplate tmpl;
    segmentLog(lines, dZ, tmpl, &collect);
    return std::move(collect.fixes);
}

} // namespace flugweg::testing
