#pragma once

// Any thread, on lines nobody changes meanwhile; the caller owns the LogTrack, which keeps no line.

#include "conversion/fix_reader.h"
#include "conversion/line_buffer.h"
#include "conversion/overlay_template.h"
#include "conversion/segmentation.h"
#include "conversion/track_fix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flugweg {

// A line of the log that yields a position (a fix or a task line), with what a picture needs
// beyond its position; the steps are the conversion's fixes, numbered alike.
struct TrackStep {
    TrackPoint point;
    float altitude = 0;        // metres, as the conversion compares it; 0 for a task line
    std::int32_t seconds = -1; // a fix's time since the first fix's midnight; -1 for a task line

    bool isFix() const noexcept { return seconds >= 0; }
};

// One record exactly as the conversion would write it, by the steps its points come from.
struct TrackRecord {
    PassMode pass = PassMode::Climb;
    std::uint8_t kindByte = 0;
    std::uint8_t sequenceByte = 0;
    std::vector<std::uint32_t> steps; // indices into LogTrack::steps, in record order
};

struct TaskMark {
    TrackPoint point;
    std::string name; // the text after the coordinates, as the recorder wrote it
};

// What a picture of a log shows: its records, task points and fixes, for one dZ.
struct LogTrack {
    float dZ = 0;
    std::vector<TrackStep> steps;
    // By step, whether it climbed as the conversion decided it (FixObserver::fix): a climb
    // record's own fixes climbed, a glide record's did not.
    std::vector<bool> climbs;
    std::vector<TrackRecord> segments; // climb records first, then glide records
    std::vector<TaskMark> taskMarks;   // task lines with a position, in file order
    std::size_t fixCount = 0;          // fix lines with a position
    std::int32_t fixInterval = 0;      // typical seconds between fixes; 0 when unknown
    AltitudeSource altitude = AltitudeSource::Pressure; // the field the log was read with
    // Where the recorder's clock went back other than across midnight: a fault of the log, not
    // counted as time (the clock of the steps stands still over it).
    std::size_t clockStepsBack = 0;
    std::int32_t clockSecondsBack = 0; // summed

    std::vector<TrackPoint> points(const TrackRecord& segment) const;
    std::size_t count(PassMode pass) const;
};

// The picture of a log at dZ, read with the altitude the conversion takes for `altitude`. `tmpl`
// is a scratch copy: its KindByte and SequenceByte give the records' bytes as a conversion would
// write them now, and the caller's template stays as it is.
LogTrack readLogTrack(const LineBuffer& lines, float dZ, OverlayTemplate tmpl = {},
                      AltitudeChoice altitude = AltitudeChoice::Auto);

} // namespace flugweg
