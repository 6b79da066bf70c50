#pragma once

#include "byte_sink.h"
#include "line_buffer.h"
#include "overlay_template.h"
#include "segmentation.h"

#include <span>
#include <vector>

namespace flugweg {

// Converts a whole log: the template's header, then the climb pass, then the glide pass, each
// started with SequenceByte 2. The template's KindByte and SequenceByte carry the state on to
// the next log of the run. Write failures are left in the sink for the caller to ask.
void convertLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl, ByteSink& out,
                std::pmr::memory_resource* memory = std::pmr::get_default_resource());
void convertSteps(std::span<const TrackStep> steps, OverlayTemplate& tmpl, ByteSink& out);

// One record as the conversion would write it.
struct TrackSegment {
    PassMode pass = PassMode::Climb;
    std::uint8_t kindByte = 0;
    std::uint8_t sequenceByte = 0;
    std::vector<TrackPoint> points;
};

// The records that convertLog would write for these steps, in file order, without writing
// anything. The template's state moves on exactly as a conversion moves it.
std::vector<TrackSegment> segmentSteps(std::span<const TrackStep> steps, OverlayTemplate& tmpl);

} // namespace flugweg
