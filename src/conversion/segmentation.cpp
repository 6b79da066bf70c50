#include "segmentation.h"

#include "extended_precision.h"
#include "fix_reader.h"
#include "pass_rule.h"

#include <limits>
#include <stdexcept>

namespace flugweg {
namespace {

// Notes a pass's records as runs of fix numbers.
class RunTarget {
public:
    RunTarget(PassMode pass, std::vector<RecordRun>& runs) : pass_(pass), runs_(runs) {}

    void add(std::uint32_t fix) {
        if (count_++ == 0) {
            first_ = fix;
        }
    }
    void write(const OverlayTemplate& tmpl, std::size_t count) {
        runs_.push_back({pass_, tmpl.kindByte(), tmpl.sequenceByte(), first_,
                         static_cast<std::uint32_t>(count)});
        count_ = 0;
    }
    void drop() noexcept { count_ = 0; }

private:
    PassMode pass_;
    std::vector<RecordRun>& runs_;
    std::uint32_t first_ = 0;
    std::uint32_t count_ = 0;
};

// One reading's climb and glide passes side by side, as the conversion runs them (see
// OverlayConversion), noting their records as runs of this reading's fix numbers.
class PassRuns {
public:
    PassRuns(const OverlayTemplate& tmpl, float dZ) : climbTest_(dZ) {
        climbTemplate_ = tmpl;
        climbTemplate_.setSequenceByte(detail::passStartSequenceByte);
        glideTemplate_ = tmpl;
        glideTemplate_.setKindByte(static_cast<std::uint8_t>(PassMode::Climb));
        glideTemplate_.setSequenceByte(detail::passStartSequenceByte);
    }
    PassRuns(const PassRuns&) = delete;
    PassRuns& operator=(const PassRuns&) = delete;

    void taskLine() noexcept {
        climbPass_.taskLine();
        glidePass_.taskLine();
    }

    void fix(long double altitude) {
        if (fixes_ == std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("log with too many fixes to segment");
        }
        const bool climbs = climbTest_.next(altitude);
        climbPass_.fix(climbs, fixes_);
        glidePass_.fix(climbs, fixes_);
        ++fixes_;
    }

    // The records, climb records first, and the state the conversion leaves in `tmpl`.
    std::vector<RecordRun> finish(OverlayTemplate& tmpl) {
        climbPass_.finish();
        glidePass_.finish();
        if (glideRuns_.empty()) {
            glideTemplate_.setPointCount(climbTemplate_.pointCount());
        }
        tmpl = glideTemplate_;
        climbRuns_.insert(climbRuns_.end(), glideRuns_.begin(), glideRuns_.end());
        return std::move(climbRuns_);
    }

private:
    OverlayTemplate climbTemplate_;
    OverlayTemplate glideTemplate_;
    std::vector<RecordRun> climbRuns_;
    std::vector<RecordRun> glideRuns_;
    RunTarget climbs_{PassMode::Climb, climbRuns_};
    RunTarget glides_{PassMode::Glide, glideRuns_};
    detail::PassRule<RunTarget> climbPass_{PassMode::Climb, climbTemplate_, climbs_};
    detail::PassRule<RunTarget> glidePass_{PassMode::Glide, glideTemplate_, glides_};
    detail::ClimbTest climbTest_;
    std::uint32_t fixes_ = 0;
};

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
    PassRuns pressure(tmpl, dZ);
    PassRuns gnss(tmpl, dZ);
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
    return passes(rule.source()).finish(tmpl);
}

} // namespace flugweg
