#pragma once

#include "line_buffer.h"
#include "overlay_template.h"
#include "track_fix.h"

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

namespace flugweg {

// The two passes over a log and the KindByte each gives the segments after its first flush.
enum class PassMode : std::uint8_t {
    Climb = 1,
    Glide = 5,
};

// A line of the log reduced to what the passes need. Both passes see the same lines and accept
// the same fixes, and a fix qualifies for exactly one of them, so one reading serves both.
struct TrackStep {
    TrackPoint point;        // valid when `positioned`
    bool task = false;       // a task line: sets KindByte to 5 whether or not it has a position
    bool positioned = false; // the line yielded a position
    bool climbs = false;     // altitude minus the previous position's altitude >= dZ
};

// Sees each step as it is read, with its line and the fix the line yielded (null for a task
// line without a position): what else a reader needs of a line is taken in the same reading.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void step(std::string_view line, const TrackStep& step, const TrackFix* fix) = 0;
};

// Reads every line once. Lines that are neither task lines nor positions change nothing in
// either pass and are left out.
using TrackSteps = std::pmr::vector<TrackStep>;
TrackSteps readTrackSteps(const LineBuffer& lines, float dZ,
                          std::pmr::memory_resource* memory = std::pmr::get_default_resource(),
                          StepObserver* observer = nullptr);

// Receives each segment a pass finishes with at least two points, with the template in the
// state the record is written with.
class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    virtual void segment(OverlayTemplate& tmpl, std::span<const TrackPoint> points) = 0;
};

// The pending points of the segment being built.
using PointList = std::vector<TrackPoint>;

// Ends the segment being built: hands it on when it has two points or more, empties the list,
// then moves KindByte to the pass's kind and SequenceByte to 3.
void flushSegment(PassMode mode, PointList& points, OverlayTemplate& tmpl, SegmentSink& sink);

// One pass over the steps of a log, handing on the segments of its mode. A segment that
// reaches the most points a record can count is handed on at once and its last point starts
// the next one, so the drawn line has no gap.
void convertPass(PassMode mode, std::span<const TrackStep> steps, OverlayTemplate& tmpl,
                 SegmentSink& sink, PointList& points);

} // namespace flugweg
