/*
 * Reads a log line by line and feeds each altitude to the runs of its reading, which decide
 * whether the fix climbs and gather the records. While the choice of altitude is open, pressure
 * and GNSS runs are built side by side, so that settling it needs no second pass over the lines
 * already read. The remaining lines then go to the chosen runs alone, and only these are finished
 * and returned.
 */
#include "segmentation.h"

#include "extended_precision.h"
#include "fix_reader.h"
#include "pass_runs.h"

namespace flugweg {
namespace {

using detail::PassRuns;

} // namespace

std::vector<RecordRun> segmentLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl,
                                  FixObserver* observer, AltitudeChoice altitude) {
    // Stays in scope until the return, so that every coordinate, altitude and comparison below is
    // worked out under it.
    const ExtendedPrecision precision;
    const auto seen = [observer](std::string_view line, const TrackFix& fix, AltitudeSource source,
                                 bool climbs) {
        if (observer != nullptr) {
            observer->fix(line, fix, source, climbs);
        }
    };
    const auto chosen = [observer](AltitudeSource source) {
        if (observer != nullptr) {
            observer->chosen(source);
        }
    };
    AltitudeRule rule(altitude);
    PassRuns pressure;
    PassRuns gnss;
    pressure.start(tmpl, dZ);
    gnss.start(tmpl, dZ);
    const auto passes = [&](AltitudeSource source) -> PassRuns& {
        return source == AltitudeSource::Gnss ? gnss : pressure;
    };
    // A choice settled by the caller is told here, before any fix; the first loop then ends at
    // once and the second reads the whole log.
    if (!rule.open()) {
        chosen(rule.source());
    }

    auto line = lines.begin();
    // Both readings while the log may have no pressure altitude: the coordinates once, then each
    // altitude field.
    for (; line != lines.end() && rule.open(); ++line) {
        const TrackLineKind kind = lineKindOf(*line);
        if (kind == TrackLineKind::Other) {
            continue;
        }
        if (kind == TrackLineKind::Task) {
            // Comes before the position is read, so a task line that yields no position is still
            // reported to both runs.
            pressure.taskLine();
            gnss.taskLine();
        }
        TrackFix fix;
        if (!readFixPosition(*line, fix)) {
            continue;
        }
        if (kind == TrackLineKind::Task) {
            for (const AltitudeSource source : {AltitudeSource::Pressure, AltitudeSource::Gnss}) {
                const bool climbs = passes(source).fix(fix.altitude);
                seen(*line, fix, source, climbs);
            }
            continue;
        }
        const auto pressureAltitude = readAltitude(*line, AltitudeSource::Pressure);
        if (pressureAltitude && *pressureAltitude != 0) {
            rule.pressureFix(false, false);
            // Told before the fix itself, so the observer knows the reading when it sees this fix.
            // The GNSS field of this line is not read.
            chosen(AltitudeSource::Pressure);
            fix.altitude = *pressureAltitude;
            const bool climbs = pressure.fix(fix.altitude);
            seen(*line, fix, AltitudeSource::Pressure, climbs);
            continue;
        }
        const auto gnssAltitude = readAltitude(*line, AltitudeSource::Gnss);
        if (pressureAltitude) {
            rule.pressureFix(true, gnssAltitude && *gnssAltitude != 0);
            // A pressure altitude of 0 is still a fix of the pressure reading. With pressure 0 and
            // GNSS 812 the line goes to both runs and is seen twice; with no pressure altitude it
            // goes to the GNSS runs alone, so the two readings may count different numbers of
            // fixes.
            fix.altitude = *pressureAltitude;
            const bool climbs = pressure.fix(fix.altitude);
            seen(*line, fix, AltitudeSource::Pressure, climbs);
        }
        if (gnssAltitude) {
            fix.altitude = *gnssAltitude;
            const bool climbs = gnss.fix(fix.altitude);
            seen(*line, fix, AltitudeSource::Gnss, climbs);
        }
    }
    if (rule.open()) {
        chosen(rule.source()); // every line read
    }
    // The rest with the one reading chosen.
    const AltitudeSource source = rule.source();
    PassRuns& read = passes(source);
    // Goes on from the line after the one that settled the choice, since the first loop steps
    // forward before it tests the rule again.
    for (; line != lines.end(); ++line) {
        const TrackLineKind kind = lineKindOf(*line);
        if (kind == TrackLineKind::Other) {
            continue;
        }
        if (kind == TrackLineKind::Task) {
            read.taskLine();
        }
        if (TrackFix fix; readFixLine(*line, fix, source)) {
            const bool climbs = read.fix(fix.altitude);
            seen(*line, fix, source, climbs);
        }
    }
    read.finish(tmpl);
    return std::move(read.runs());
}

} // namespace flugweg
