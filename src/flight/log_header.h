#pragma once

// Any thread; the caller owns the LogHeader returned, which holds copies, nothing of the lines.

#include "conversion/line_buffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flugweg {

// What a log's header says about when it was flown.
struct LogHeader {
    std::string date; // "2015-07-01" from the date line the overlay is named by; empty without
    // The recorder's time zone ("HFTZNTIMEZONE:+2.0", "HFTZNUTCOFFSET: 1.00h"), in minutes east
    // of UTC; nothing when the log has no such line or it does not read.
    std::optional<std::int32_t> utcOffsetMinutes;
};

LogHeader readLogHeader(const LineBuffer& lines);

// The offset of one "HFTZN" line, in minutes: hours after the ":", with a sign and a decimal
// fraction (5.50 is five and a half hours), between -14 and +14.
std::optional<std::int32_t> utcOffsetOf(std::string_view line);

} // namespace flugweg
