#include "segmentation.h"

#include "extended_precision.h"
#include "fix_reader.h"
#include "pass_runs.h"

namespace flugweg {
namespace {

using detail::PassRuns;

class NoObserver final : public FixObserver {
public:
    void fix(std::string_view, const TrackFix&, AltitudeSource) override {}
    void chosen(AltitudeSource) override {}
};

} // namespace

std::vector<RecordRun> segmentLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl,
                                  FixObserver* observer, AltitudeChoice altitude) {
    const ExtendedPrecision precision;
    NoObserver nobody;
    FixObserver& seen = observer != nullptr ? *observer : nobody;
    AltitudeRule rule(altitude);
    PassRuns pressure;
    PassRuns gnss;
    pressure.start(tmpl, dZ);
    gnss.start(tmpl, dZ);
    const auto passes = [&](AltitudeSource source) -> PassRuns& {
        return source == AltitudeSource::Gnss ? gnss : pressure;
    };
    if (!rule.open()) {
        seen.chosen(rule.source());
    }

    for (const std::string_view line : lines) {
        const TrackLineKind kind = lineKindOf(line);
        if (kind == TrackLineKind::Other) {
            continue;
        }
        if (!rule.open()) {
            const AltitudeSource source = rule.source();
            PassRuns& read = passes(source);
            if (kind == TrackLineKind::Task) {
                read.taskLine();
            }
            if (TrackFix fix; readFixLine(line, fix, source)) {
                read.fix(fix.altitude);
                seen.fix(line, fix, source);
            }
            continue;
        }
        // Both readings in play: the coordinates once, then each altitude field.
        if (kind == TrackLineKind::Task) {
            pressure.taskLine();
            gnss.taskLine();
        }
        TrackFix fix;
        if (!readFixPosition(line, fix)) {
            continue;
        }
        if (kind == TrackLineKind::Task) {
            for (const AltitudeSource source : {AltitudeSource::Pressure, AltitudeSource::Gnss}) {
                passes(source).fix(fix.altitude);
                seen.fix(line, fix, source);
            }
            continue;
        }
        const auto pressureAltitude = readAltitude(line, AltitudeSource::Pressure);
        if (pressureAltitude && *pressureAltitude != 0) {
            rule.pressureFix(false, false);
            seen.chosen(AltitudeSource::Pressure);
            fix.altitude = *pressureAltitude;
            pressure.fix(fix.altitude);
            seen.fix(line, fix, AltitudeSource::Pressure);
            continue;
        }
        const auto gnssAltitude = readAltitude(line, AltitudeSource::Gnss);
        if (pressureAltitude) {
            rule.pressureFix(true, gnssAltitude && *gnssAltitude != 0);
            fix.altitude = *pressureAltitude;
            pressure.fix(fix.altitude);
            seen.fix(line, fix, AltitudeSource::Pressure);
        }
        if (gnssAltitude) {
            fix.altitude = *gnssAltitude;
            gnss.fix(fix.altitude);
            seen.fix(line, fix, AltitudeSource::Gnss);
        }
    }
    if (rule.open()) {
        seen.chosen(rule.source());
    }
    PassRuns& chosen = passes(rule.source());
    chosen.finish(tmpl);
    return std::move(chosen.runs());
}

} // namespace flugweg
