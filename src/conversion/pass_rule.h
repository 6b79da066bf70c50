#pragma once

// How one pass builds its segments, fix by fix. Used inside the core only: the conversion runs a
// climb rule and a glide rule side by side over the same fixes, each handing its decisions to a
// target that writes bytes or notes runs of fix numbers.

#include "overlay_template.h"
#include "segmentation.h"

#include <cstddef>
#include <cstdint>

namespace flugweg::detail {

inline constexpr std::uint8_t taskKindByte = 5;
inline constexpr std::uint8_t flushedSequenceByte = 3; // SequenceByte after a flush
inline constexpr std::uint8_t passStartSequenceByte = 2;

// `Target` takes the decisions:
//   add(point)        the point is the next of the segment being built
//   write(tmpl, n)    the segment of n >= 2 points ends and is written with the template's bytes
//   drop()            the segment ends with fewer than two points and is not written
template <class Target> class PassRule {
public:
    PassRule(PassMode mode, OverlayTemplate& tmpl, Target& target) noexcept
        : tmpl_(tmpl), target_(target), mode_(mode), climbPass_(mode == PassMode::Climb) {}

    // Starts over for the next log.
    void reset() noexcept {
        count_ = 0;
        misses_ = 0;
    }

    // A task line sets KindByte 5 at once, whether or not it yields a position.
    void taskLine() noexcept { tmpl_.setKindByte(taskKindByte); }

    // The next fix: its point is taken when it qualifies for the pass or is the first in a row
    // that does not; the second in a row ends the segment.
    template <class Point> void fix(bool climbs, const Point& point) {
        if (climbs == climbPass_) {
            append(point);
            misses_ = 0;
        } else if (++misses_ > 1) {
            misses_ = 2; // no count to overflow, however long the run
            flush();
        } else {
            append(point);
        }
    }

    // Ends the pass after the last line.
    void finish() { flush(); }

private:
    // A segment that reaches the most points a record can count is written at once and its last
    // point starts the next one, so the drawn line has no gap.
    template <class Point> void append(const Point& point) {
        target_.add(point);
        if (++count_ == maxRecordPoints) {
            flush();
            target_.add(point);
            count_ = 1;
        }
    }

    // Writes the segment when it has two points or more, then moves KindByte to the pass's kind
    // and SequenceByte to 3.
    void flush() {
        if (count_ > 1) {
            tmpl_.setPointCount(static_cast<std::uint16_t>(count_));
            target_.write(tmpl_, count_);
        } else if (count_ == 1) {
            target_.drop();
        }
        count_ = 0;
        tmpl_.setKindByte(static_cast<std::uint8_t>(mode_));
        tmpl_.setSequenceByte(flushedSequenceByte);
    }

    OverlayTemplate& tmpl_;
    Target& target_;
    PassMode mode_;
    bool climbPass_;
    std::size_t count_ = 0;  // points of the segment being built
    std::size_t misses_ = 0; // fixes in a row that did not qualify
};

// Whether a fix climbs: its altitude less the last fix's is at least dZ, compared in extended
// precision. The first fix of a log is measured against 0.
class ClimbTest {
public:
    explicit ClimbTest(float dZ) noexcept : step_(dZ) {}
    bool next(long double altitude) noexcept {
        const long double last = whole_ ? static_cast<long double>(lastMetres_) : last_;
        const bool climbs = altitude - last >= step_;
        last_ = altitude;
        whole_ = false;
        return climbs;
    }
    // The same for an altitude in whole metres. After another whole altitude the difference is
    // taken in integers, exact as it is in extended precision, so that the usual fix line keeps
    // no 10-byte value in memory.
    bool next(std::int32_t metres) noexcept {
        const long double rise = whole_
                                     ? static_cast<long double>(std::int64_t{metres} - lastMetres_)
                                     : static_cast<long double>(metres) - last_;
        lastMetres_ = metres;
        whole_ = true;
        return rise >= step_;
    }

private:
    float step_; // widened exactly wherever it is compared
    long double last_ = 0;
    std::int32_t lastMetres_ = 0;
    bool whole_ = true; // the last altitude is lastMetres_, else last_
};

// The climb pass and the glide pass of one reading side by side over the same fixes, each into
// its own target, with the set-up a reading starts with and the wind-down it ends with: for the
// conversion (records written) and the segmentation (runs of fix numbers) alike.
template <class Target> class PassPair {
public:
    PassPair(Target& climbs, Target& glides) noexcept
        : climbPass_(PassMode::Climb, climbTemplate_, climbs),
          glidePass_(PassMode::Glide, glideTemplate_, glides) {}
    PassPair(const PassPair&) = delete;
    PassPair& operator=(const PassPair&) = delete;

    // Starts both passes from the template's state: the climb pass with its KindByte, the glide
    // pass as a climb, both with the start's SequenceByte. The targets are the caller's to clear.
    void start(const OverlayTemplate& tmpl, float dZ) noexcept {
        climbTemplate_ = tmpl;
        climbTemplate_.setSequenceByte(passStartSequenceByte);
        glideTemplate_ = tmpl;
        glideTemplate_.setKindByte(static_cast<std::uint8_t>(PassMode::Climb));
        glideTemplate_.setSequenceByte(passStartSequenceByte);
        climbPass_.reset();
        glidePass_.reset();
        climbTest_ = ClimbTest(dZ);
    }

    void taskLine() noexcept {
        climbPass_.taskLine();
        glidePass_.taskLine();
    }

    // The next fix: whether it climbs, then its point (or number) to both passes; gives whether
    // it climbed. Inlined into every reading, so that no 10-byte value goes through memory on
    // the way.
    template <class Altitude, class MakePoint>
    [[gnu::always_inline]] bool fix(Altitude altitude, MakePoint makePoint) {
        const bool climbs = climbTest_.next(altitude);
        const auto point = makePoint();
        climbPass_.fix(climbs, point);
        glidePass_.fix(climbs, point);
        return climbs;
    }

    // Ends both passes and gives the state the conversion leaves in the template: the glide
    // pass's, which ran from a copy. When the glide pass wrote nothing (`glidesWritten`, asked
    // once the passes ended) it keeps the point count of the last record before it.
    template <class GlidesWritten> const OverlayTemplate& finish(GlidesWritten glidesWritten) {
        climbPass_.finish();
        glidePass_.finish();
        if (!glidesWritten()) {
            glideTemplate_.setPointCount(climbTemplate_.pointCount());
        }
        return glideTemplate_;
    }

    // The template the climb pass started with, whose header a written overlay begins with.
    const OverlayTemplate& climbTemplate() const noexcept { return climbTemplate_; }

private:
    OverlayTemplate climbTemplate_;
    OverlayTemplate glideTemplate_;
    PassRule<Target> climbPass_;
    PassRule<Target> glidePass_;
    ClimbTest climbTest_{0};
};

} // namespace flugweg::detail
