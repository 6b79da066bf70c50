// One line into the fix reader. Besides the plain properties of a position, the result must
// match a slow reading of the line that follows the field rules step by step, so that the fast
// path for ordinary fix lines cannot drift from the general one.

#include "conversion/decimal_text.h"
#include "conversion/fix_reader.h"
#include "fuzz_check.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using flugweg::TrackFix;
using flugweg::TrackLineKind;
using flugweg::fuzz::check;

// Whether the first `letter` in the line stands at the 1-based `position`.
bool firstAt(std::string_view line, char letter, std::size_t position) {
    // Only the first occurrence counts: a line with an N at position 3 and another at 15 fails for
    // 15. The test for npos must come first, because npos + 1 wraps round to 0.
    const std::size_t found = line.find(letter);
    return found != std::string_view::npos && found + 1 == position;
}

// Blanks, an optional sign, then decimal digits up to the end of the text.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string rest(text.substr(start));
    // A sign with nothing after it leaves digitsFrom equal to the length and is refused, as is a
    // blank or NUL after the first digit. The callers pass at most 8 characters, so the value fits
    // 32 bits.
    const std::size_t digitsFrom = rest[0] == '+' || rest[0] == '-' ? 1 : 0;
    if (digitsFrom == rest.size() ||
        rest.find_first_not_of("0123456789", digitsFrom) != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::strtol(rest.c_str(), nullptr, 10));
}

// The decimal digits are degrees, two digits of minutes, then thousandths of a minute: 4730500
// gives 500/60000 + 30/60 + 47, about 47.50833. Division truncates toward zero, so with a negative
// v every term is negative. The result is compared for exact equality, so even the order of the
// additions matters, as it can change the rounding.
long double degrees(std::int32_t v) {
    return static_cast<long double>(v % 1000) * (1.0L / 60000.0L) +
           static_cast<long double>(v / 1000 % 100) * (1.0L / 60.0L) +
           static_cast<long double>(v / 1000 / 100);
}

std::optional<TrackFix> slowReading(std::string_view line) {
    if (line.empty() || (line[0] != 'B' && line[0] != 'C')) {
        return std::nullopt;
    }
    const bool task = line[0] == 'C';
    // Positions count from 1, as firstAt expects.
    const std::size_t latitudeLetter = task ? 9 : 15;
    const std::size_t longitudeLetter = task ? 18 : 24;
    const int north = firstAt(line, 'N', latitudeLetter)   ? 1
                      : firstAt(line, 'S', latitudeLetter) ? -1
                                                           : 0;
    const int east = firstAt(line, 'E', longitudeLetter)   ? 1
                     : firstAt(line, 'W', longitudeLetter) ? -1
                                                           : 0;
    if (north == 0 || east == 0) {
        return std::nullopt;
    }
    // Each field ends just before its letter: on a B line, longitude takes indices 15 to 22 and
    // latitude 7 to 13. Both letters have been found by now, so the line is long enough for either
    // substr.
    const auto longitude = wholeNumber(line.substr(longitudeLetter - 9, 8));
    const auto latitude = wholeNumber(line.substr(latitudeLetter - 8, 7));
    if (!longitude || !latitude) {
        return std::nullopt;
    }
    TrackFix fix;
    fix.kind = task ? TrackLineKind::Task : TrackLineKind::Fix;
    fix.longitude = east * degrees(*longitude);
    fix.latitude = north * degrees(*latitude);
    if (std::fabs(fix.longitude) < 0.0001L || std::fabs(fix.latitude) < 0.0001L) {
        return std::nullopt;
    }
    if (!task) {
        // A B line may end right at its longitude letter, with 24 characters, and substr(25) would
        // then throw. From 26 on, at least one altitude character exists; a line shorter than 30
        // just gives a shorter field.
        if (line.size() < 26) {
            return std::nullopt;
        }
        const auto altitude = flugweg::readDecimalText(line.substr(25, 5));
        if (!altitude) {
            return std::nullopt;
        }
        fix.altitude = *altitude;
    }
    return fix;
}

// The sign bit tells 0 from -0, which == treats as equal; this can matter for the altitude, since
// coordinates near 0 are refused.
bool sameValue(long double a, long double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto fix = flugweg::readFixLine(line);
    const TrackLineKind kind = flugweg::lineKindOf(line);
    check(kind == (size == 0        ? TrackLineKind::Other
                   : line[0] == 'B' ? TrackLineKind::Fix
                   : line[0] == 'C' ? TrackLineKind::Task
                                    : TrackLineKind::Other),
          "the line kind is that of the first character");
    const auto slow = slowReading(line);
    // A mismatch aborts here, so past the return below slow holds a value too and can be
    // dereferenced.
    check(fix.has_value() == slow.has_value(),
          "a position exactly when the slow reading finds one");
    if (!fix) {
        return 0;
    }
    check(fix->kind == kind, "a position has the kind of its line");
    check(std::isfinite(fix->longitude) && std::isfinite(fix->latitude) &&
              std::isfinite(fix->altitude),
          "a position is finite");
    check(std::fabs(fix->longitude) >= 0.0001L && std::fabs(fix->latitude) >= 0.0001L,
          "no coordinate of a position is closer to 0 than 0.0001");
    check(kind == TrackLineKind::Fix || fix->altitude == 0, "a task line has altitude 0");
    // For a task line slowReading never sets the altitude, so this compares with the default of
    // TrackFix.
    check(sameValue(fix->longitude, slow->longitude) && sameValue(fix->latitude, slow->latitude) &&
              sameValue(fix->altitude, slow->altitude),
          "the same values as the slow reading");
    return 0;
}
