#pragma once

#include "altitude_source.h"
#include "track_fix.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace flugweg {

TrackLineKind lineKindOf(std::string_view line) noexcept;

// The position of a fix or task line, or nothing when any field test fails.
// Never an error: a line that does not pass simply yields no position. A fix line's altitude is
// the text of the field of `source`, and a text that is not a number yields no position; the
// GNSS field is read by the same rules as the pressure field.
std::optional<TrackFix> readFixLine(std::string_view line,
                                    AltitudeSource source = AltitudeSource::Pressure) noexcept;
// The same reading into `fix`, for readers of many lines: true when the line yields a position.
// `fix` holds nothing of use when it does not.
bool readFixLine(std::string_view line, TrackFix& fix,
                 AltitudeSource source = AltitudeSource::Pressure) noexcept;

// The kind and coordinates of a fix or task line, with altitude 0: false when the line yields no
// position whichever altitude it is read with. With readAltitude, the parts of readFixLine, for
// a reader that wants both altitudes of a line.
bool readFixPosition(std::string_view line, TrackFix& fix) noexcept;
// The altitude text of a fix line in the field of `source` as a number, or nothing when it does
// not read as one.
std::optional<long double> readAltitude(std::string_view line, AltitudeSource source) noexcept;

namespace detail {
// The general reading alone, step by step, for a line that the plain reading of the usual fix
// line (plain_fix_line.h) did not take; readFixLine is the two together.
bool readUnusualFixLine(std::string_view line, TrackFix& fix,
                        AltitudeSource source = AltitudeSource::Pressure) noexcept;
// Its coordinates alone, as readFixPosition gives them.
bool readUnusualPosition(std::string_view line, TrackFix& fix) noexcept;
} // namespace detail

// Seconds since midnight UTC of the "HHMMSS" time at positions 2 to 7 of a fix line, or -1 when
// they hold no such time. The conversion does not need it; a picture of the flight does.
std::int32_t fixTimeOfDay(std::string_view line) noexcept;

// The name of a task point: what follows the longitude letter at position 18 of a task line,
// without trailing blanks, as the recorder wrote it. A line describing a task area carries 26
// digits or more there and the kind of area ("TURNAREA"): the name follows them.
std::string_view taskPointName(std::string_view line) noexcept;

} // namespace flugweg
