#include "segmentation.h"

#include "extended_precision.h"
#include "fix_reader.h"
#include "overlay_writer.h"

namespace flugweg {
namespace {

constexpr std::uint8_t taskKindByte = 5;
constexpr std::uint8_t firstSequenceByte = 3; // SequenceByte after a flush
constexpr std::size_t initialPointRoom = 2000;

} // namespace

TrackSteps readTrackSteps(const LineBuffer& lines, float dZ, std::pmr::memory_resource* memory,
                          StepObserver* observer) {
    const ExtendedPrecision precision;
    TrackSteps steps(memory);
    steps.reserve(lines.size()); // room never used is never touched
    const long double step = dZ;
    long double previousAltitude = 0;
    for (const std::string_view line : lines) {
        const TrackLineKind kind = lineKindOf(line);
        if (kind == TrackLineKind::Other) {
            continue;
        }
        TrackStep current;
        current.task = kind == TrackLineKind::Task;
        const auto fix = readFixLine(line);
        if (fix) {
            current.positioned = true;
            current.point = {static_cast<double>(fix->longitude),
                             static_cast<double>(fix->latitude)};
            current.climbs = fix->altitude - previousAltitude >= step;
            previousAltitude = fix->altitude;
        } else if (!current.task) {
            continue;
        }
        steps.push_back(current);
        if (observer != nullptr) {
            observer->step(line, current, fix ? &*fix : nullptr);
        }
    }
    return steps;
}

void flushSegment(PassMode mode, PointList& points, OverlayTemplate& tmpl, SegmentSink& sink) {
    if (points.size() > 1) {
        sink.segment(tmpl, points);
    }
    points.clear();
    tmpl.setKindByte(static_cast<std::uint8_t>(mode));
    tmpl.setSequenceByte(firstSequenceByte);
}

void convertPass(PassMode mode, std::span<const TrackStep> steps, OverlayTemplate& tmpl,
                 SegmentSink& sink, PointList& points) {
    points.clear();
    points.reserve(initialPointRoom);
    const bool climbPass = mode == PassMode::Climb;
    std::size_t misses = 0; // consecutive fixes that did not qualify

    const auto append = [&](const TrackPoint& point) {
        points.push_back(point);
        if (points.size() == maxRecordPoints) {
            flushSegment(mode, points, tmpl, sink);
            points.push_back(point);
        }
    };

    for (const TrackStep& current : steps) {
        if (current.task) {
            tmpl.setKindByte(taskKindByte);
        }
        if (!current.positioned) {
            continue;
        }
        if (current.climbs == climbPass) {
            append(current.point);
            misses = 0;
        } else if (++misses > 1) {
            flushSegment(mode, points, tmpl, sink);
        } else {
            append(current.point);
        }
    }
    flushSegment(mode, points, tmpl, sink);
}

} // namespace flugweg
