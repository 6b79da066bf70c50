#pragma once

// One reading's climb and glide passes side by side, as the conversion runs them (see
// OverlayConversion), noting their records as runs of this reading's fix numbers rather than
// writing them. Used inside the core only.

#include "pass_rule.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace flugweg::detail {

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
    void reset() noexcept { count_ = 0; }

private:
    PassMode pass_;
    std::vector<RecordRun>& runs_;
    std::uint32_t first_ = 0;
    std::uint32_t count_ = 0;
};

class PassRuns {
public:
    PassRuns() = default;
    PassRuns(const PassRuns&) = delete;
    PassRuns& operator=(const PassRuns&) = delete;

    // Starts over from the template's state, keeping the room of the runs.
    void start(const OverlayTemplate& tmpl, float dZ) {
        climbRuns_.clear();
        glideRuns_.clear();
        climbs_.reset();
        glides_.reset();
        passes_.start(tmpl, dZ);
        fixes_ = 0;
    }

    void taskLine() noexcept { passes_.taskLine(); }

    // The next fix, its altitude in extended precision or in whole metres (see ClimbTest); gives
    // whether it climbed. A log of more than 2^32 - 1 fixes throws std::length_error.
    template <class Altitude> bool fix(Altitude altitude) {
        if (fixes_ == std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("log with too many fixes to segment");
        }
        const bool climbs = passes_.fix(altitude, [this] { return fixes_; });
        ++fixes_;
        return climbs;
    }

    // Ends both passes: the records, climb records first, are in runs(), and the state the
    // conversion leaves is in `tmpl`.
    void finish(OverlayTemplate& tmpl) {
        tmpl = passes_.finish([this] { return !glideRuns_.empty(); });
        climbRuns_.insert(climbRuns_.end(), glideRuns_.begin(), glideRuns_.end());
        glideRuns_.clear();
    }

    std::vector<RecordRun>& runs() noexcept { return climbRuns_; }
    const std::vector<RecordRun>& runs() const noexcept { return climbRuns_; }

private:
    std::vector<RecordRun> climbRuns_;
    std::vector<RecordRun> glideRuns_;
    RunTarget climbs_{PassMode::Climb, climbRuns_};
    RunTarget glides_{PassMode::Glide, glideRuns_};
    PassPair<RunTarget> passes_{climbs_, glides_};
    std::uint32_t fixes_ = 0;
};

} // namespace flugweg::detail
