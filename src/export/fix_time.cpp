/*
 * Turns a running count of seconds into date and time text. The log's date is kept as a day
 * number, so crossing midnight, a month's end or a leap day is plain addition, and the calendar is
 * worked out again only when the day changes.
 */
#include "export/fix_time.h"

namespace flugweg {
namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back (H. Hinnant's
// civil-date algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) noexcept {
    // Years are counted from March, which puts the leap day last. For 2015-07-01 the era is 5, the
    // year in it 15 and the day of the year 122, giving 730485 + 5600 - 719468 = 16617.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) noexcept {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year counted from March, so they belong to the next calendar
    // year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

} // namespace

FixTimeText::FixTimeText(int year, int month, int day) noexcept
    : firstDay_(daysFromCivil(year, month, day)) {}

void FixTimeText::write(XmlOutput& out, std::int32_t seconds) {
    const std::int64_t day = seconds / 86400;
    // Counts on seconds not being negative: day_ starts at -1, so the first call fills in the
    // date. 90061 seconds give day 1 and 01:01:01.
    if (day != day_) {
        day_ = day;
        civilFromDays(firstDay_ + day, year_, month_, dayOfMonth_);
    }
    const std::int32_t time = seconds % 86400;
    out.integer(year_).raw("-").twoDigits(month_).raw("-").twoDigits(dayOfMonth_).raw("T");
    out.twoDigits(time / 3600).raw(":").twoDigits(time / 60 % 60).raw(":").twoDigits(time % 60);
    out.raw("Z");
}

} // namespace flugweg
