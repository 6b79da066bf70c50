/*
 * Turns a log's opening lines into a LogHeader: the date text is rearranged into ISO form, and the
 * time zone line becomes signed minutes. The two are read independently, so an unreadable date
 * leaves an empty string without costing the offset, and the reverse.
 */
#include "flight/log_header.h"

#include "conversion/output_name.h"

#include <cmath>

namespace flugweg {
namespace {

constexpr std::string_view timeZoneMarker = "HFTZN";
constexpr double widestOffsetHours = 14;

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// "010715" (year, month, day) as "2001-07-15"; years 80 to 99 are the 1900s.
std::string isoDate(std::string_view yearMonthDay) {
    if (yearMonthDay.size() != 6) {
        return {};
    }
    for (const char c : yearMonthDay) {
        if (!isDigit(c)) {
            return {};
        }
    }
    const bool lastCentury = yearMonthDay[0] >= '8';
    std::string date = lastCentury ? "19" : "20";
    date.append(yearMonthDay.substr(0, 2)).append("-");
    date.append(yearMonthDay.substr(2, 2)).append("-");
    date.append(yearMonthDay.substr(4, 2));
    return date;
}

} // namespace

// Text after the number is ignored, so "1.00h" gives 60.
std::optional<std::int32_t> utcOffsetOf(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (!line.starts_with(timeZoneMarker) || colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t at = colon + 1;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    double sign = 1;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        sign = line[at] == '-' ? -1 : 1;
        ++at;
    }
    double hours = 0;
    // Tells a zero offset from no number: "0" gives 0, a lone "+" nothing.
    bool digits = false;
    for (; at < line.size() && isDigit(line[at]); ++at, digits = true) {
        hours = hours * 10 + (line[at] - '0');
    }
    if (at < line.size() && line[at] == '.') {
        double place = 0.1;
        for (++at; at < line.size() && isDigit(line[at]); ++at, place /= 10, digits = true) {
            hours += (line[at] - '0') * place;
        }
    }
    // The sign is still apart, so one comparison bounds both directions.
    if (!digits || hours > widestOffsetHours) {
        return std::nullopt;
    }
    // Applying the sign last makes the fraction count away from zero: "-3.5" gives -210. Rounding
    // absorbs the inexact decimal places.
    return static_cast<std::int32_t>(std::lround(sign * hours * 60));
}

LogHeader readLogHeader(const LineBuffer& lines) {
    LogHeader header;
    header.date = isoDate(flightDateText(lines));
    // Header lines come before the fixes.
    for (const std::string_view line : lines) {
        if (line.starts_with('B')) {
            break;
        }
        if (line.starts_with(timeZoneMarker)) {
            header.utcOffsetMinutes = utcOffsetOf(line);
            // The first such line decides, even when it does not read.
            break;
        }
    }
    return header;
}

} // namespace flugweg
