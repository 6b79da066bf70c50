#pragma once

#include "altitude_source.h"
#include "line_buffer.h"
#include "overlay_template.h"
#include "track_fix.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace flugweg {

// The two passes over a log and the KindByte each gives the segments after its first flush.
enum class PassMode : std::uint8_t {
    Climb = 1,
    Glide = 5,
};

// One record as the conversion writes it, by the fixes its points come from. The fixes of a log
// are its lines that yield a position (task lines among them), numbered from 0 in file order; a
// record always holds a run of consecutive fixes.
struct RecordRun {
    PassMode pass = PassMode::Climb;
    std::uint8_t kindByte = 0;
    std::uint8_t sequenceByte = 0;
    std::uint32_t firstFix = 0;
    std::uint32_t count = 0;

    friend bool operator==(const RecordRun&, const RecordRun&) = default;
};

// Sees every fix as the conversion reads it, in file order, with its line: what else a reader
// needs of a line is taken in the same reading. While a log may still turn out to have no
// pressure altitude, both readings are in play: a line is seen once for each reading it yields a
// position in, and the fixes of the reading that is not chosen are void.
class FixObserver {
public:
    virtual ~FixObserver() = default;
    // `climbs`: the passes' decision, in the precision the conversion compares in: the fix rose
    // by at least dZ from the position before it. A climb segment's own fixes are those that
    // climbed, a glide segment's those that did not; a segment goes on through one fix of the
    // other kind.
    virtual void fix(std::string_view line, const TrackFix& fix, AltitudeSource source,
                     bool climbs) = 0;
    // The reading the records are made of: told once per log, as soon as it is known (before
    // the first fix when the caller asked for one reading), and only its fixes are seen after.
    virtual void chosen(AltitudeSource source) = 0;
};

// The records that convertLog writes for these lines, in file order (climb records, then glide
// records), without writing anything; each line is read once. The template's state moves on
// exactly as a conversion moves it. A log of more than 2^32 - 1 fixes throws std::length_error.
std::vector<RecordRun> segmentLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl,
                                  FixObserver* observer = nullptr,
                                  AltitudeChoice altitude = AltitudeChoice::Auto);

} // namespace flugweg
