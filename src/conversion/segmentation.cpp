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

} // namespace

std::vector<RecordRun> segmentLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl,
                                  FixObserver* observer) {
    const ExtendedPrecision precision;
    // Both passes side by side, as the conversion runs them (see OverlayConversion).
    OverlayTemplate climbTemplate = tmpl;
    climbTemplate.setSequenceByte(detail::passStartSequenceByte);
    OverlayTemplate glideTemplate = tmpl;
    glideTemplate.setKindByte(static_cast<std::uint8_t>(PassMode::Climb));
    glideTemplate.setSequenceByte(detail::passStartSequenceByte);
    std::vector<RecordRun> runs;
    std::vector<RecordRun> glideRuns;
    RunTarget climbs(PassMode::Climb, runs);
    RunTarget glides(PassMode::Glide, glideRuns);
    detail::PassRule<RunTarget> climbPass(PassMode::Climb, climbTemplate, climbs);
    detail::PassRule<RunTarget> glidePass(PassMode::Glide, glideTemplate, glides);
    detail::ClimbTest climbTest(dZ);

    std::uint32_t fixes = 0;
    for (const std::string_view line : lines) {
        const TrackLineKind kind = lineKindOf(line);
        if (kind == TrackLineKind::Other) {
            continue;
        }
        if (kind == TrackLineKind::Task) {
            climbPass.taskLine();
            glidePass.taskLine();
        }
        TrackFix fix;
        if (!readFixLine(line, fix)) {
            continue;
        }
        if (fixes == std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("log with too many fixes to segment");
        }
        const bool climbs = climbTest.next(fix.altitude);
        climbPass.fix(climbs, fixes);
        glidePass.fix(climbs, fixes);
        if (observer != nullptr) {
            observer->fix(line, fix);
        }
        ++fixes;
    }
    climbPass.finish();
    glidePass.finish();
    if (glideRuns.empty()) {
        glideTemplate.setPointCount(climbTemplate.pointCount());
    }
    tmpl = glideTemplate;
    runs.insert(runs.end(), glideRuns.begin(), glideRuns.end());
    return runs;
}

} // namespace flugweg
