#include "fix_reader.h"

#include "decimal_text.h"
#include "plain_fix_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace flugweg {
namespace {

using detail::altitudeBegin;
using detail::altitudeLength;
using detail::CoordinateFields;
using detail::fixLatitudeLetter;
using detail::fixLongitudeLetter;
using detail::minimumMagnitude;

// A task line's fields sit 6 places earlier than a fix line's.
constexpr std::size_t taskShift = 6;
constexpr std::size_t latitudeDigits = 7;
constexpr std::size_t longitudeDigits = 8;
constexpr std::size_t taskNameBegin = 18;
// Digits a task line carries before the name when it describes a task area (radii, angles).
constexpr std::size_t taskAreaDigits = 26;

// Whether the first occurrence of `letter` in the line stands at `index`.
bool firstOccurrenceAt(std::string_view line, char letter, std::size_t index) noexcept {
    return index < line.size() && line[index] == letter &&
           line.substr(0, index).find(letter) == std::string_view::npos;
}

// +1 when the first `positive` letter stands at `index`, else -1 when the first `negative` letter
// does, else 0.
int hemisphereAt(std::string_view line, std::size_t index, char positive, char negative) noexcept {
    if (firstOccurrenceAt(line, positive, index)) {
        return 1;
    }
    if (firstOccurrenceAt(line, negative, index)) {
        return -1;
    }
    return 0;
}

// Leading spaces, an optional sign, then decimal digits to the end of the text. A "$" with
// hexadecimal digits is deliberately not read: such a coordinate yields no position.
bool readWholeNumber(std::string_view text, std::int32_t& value) noexcept {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    std::int32_t result = 0; // at most 8 digits: cannot overflow
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        result = result * 10 + (c - '0');
    }
    value = negative ? -result : result;
    return true;
}

// A whole number split with truncating division, so that a signed text keeps its sign in every
// field; no range test, so 99 minutes simply add up.
CoordinateFields fieldsOf(std::int32_t value) noexcept {
    const std::int32_t rest = value / 1000;
    return {rest / 100, rest % 100, value % 1000};
}

std::size_t fieldBegin(AltitudeSource source) noexcept {
    return source == AltitudeSource::Gnss ? detail::gnssAltitudeBegin : altitudeBegin;
}

// Kept apart from the pressure reading, so that the usual reading stays as small as it was.
[[gnu::noinline]] bool readGnssFixLine(std::string_view line, TrackFix& fix) noexcept {
    if (!readFixPosition(line, fix)) {
        return false;
    }
    if (fix.kind == TrackLineKind::Fix) {
        const auto altitude = readAltitude(line, AltitudeSource::Gnss);
        if (!altitude) {
            return false;
        }
        fix.altitude = *altitude;
    }
    return true;
}

} // namespace

TrackLineKind lineKindOf(std::string_view line) noexcept {
    if (line.empty()) {
        return TrackLineKind::Other;
    }
    switch (line.front()) {
    case 'B':
        return TrackLineKind::Fix;
    case 'C':
        return TrackLineKind::Task;
    default:
        return TrackLineKind::Other;
    }
}

std::optional<TrackFix> readFixLine(std::string_view line, AltitudeSource source) noexcept {
    TrackFix fix;
    if (readFixLine(line, fix, source)) {
        return fix;
    }
    return std::nullopt;
}

bool readFixLine(std::string_view line, TrackFix& fix, AltitudeSource source) noexcept {
    if (source == AltitudeSource::Gnss) {
        return readGnssFixLine(line, fix);
    }
    if (lineKindOf(line) == TrackLineKind::Fix) {
        if (detail::PlainFix plain; detail::readPlainFixLine(line, plain)) {
            fix.kind = TrackLineKind::Fix;
            fix.longitude = plain.longitude;
            fix.latitude = plain.latitude;
            fix.altitude = static_cast<long double>(plain.altitude);
            return plain.position;
        }
    }
    return detail::readUnusualFixLine(line, fix);
}

bool readFixPosition(std::string_view line, TrackFix& fix) noexcept {
    if (lineKindOf(line) == TrackLineKind::Fix) {
        if (detail::PlainFix plain; detail::readPlainFixLine(line, plain)) {
            fix.kind = TrackLineKind::Fix;
            fix.longitude = plain.longitude;
            fix.latitude = plain.latitude;
            fix.altitude = 0;
            return plain.position;
        }
    }
    return detail::readUnusualPosition(line, fix);
}

// Five digits (the usual case) need no general reading.
std::optional<long double> readAltitude(std::string_view line, AltitudeSource source) noexcept {
    const std::size_t begin = fieldBegin(source);
    if (std::int32_t metres = 0; detail::readPlainAltitude(line, begin, metres)) {
        return static_cast<long double>(metres);
    }
    if (line.size() <= begin) {
        return std::nullopt;
    }
    return readDecimalText(line.substr(begin, altitudeLength));
}

namespace detail {

bool readUnusualFixLine(std::string_view line, TrackFix& fix, AltitudeSource source) noexcept {
    if (!readUnusualPosition(line, fix)) {
        return false;
    }
    if (fix.kind == TrackLineKind::Fix) {
        const auto altitude = readAltitude(line, source);
        if (!altitude) {
            return false;
        }
        fix.altitude = *altitude;
    }
    return true;
}

bool readUnusualPosition(std::string_view line, TrackFix& fix) noexcept {
    const TrackLineKind kind = lineKindOf(line);
    if (kind == TrackLineKind::Other) {
        return false;
    }
    const std::size_t shift = kind == TrackLineKind::Task ? taskShift : 0;
    const std::size_t latitudeLetter = fixLatitudeLetter - shift;
    const std::size_t longitudeLetter = fixLongitudeLetter - shift;

    const int north = hemisphereAt(line, latitudeLetter, 'N', 'S');
    const int east = hemisphereAt(line, longitudeLetter, 'E', 'W');
    std::int32_t longitudeValue = 0;
    std::int32_t latitudeValue = 0;
    if (north == 0 || east == 0 ||
        !readWholeNumber(line.substr(longitudeLetter - longitudeDigits, longitudeDigits),
                         longitudeValue) ||
        !readWholeNumber(line.substr(latitudeLetter - latitudeDigits, latitudeDigits),
                         latitudeValue)) {
        return false;
    }
    fix.kind = kind;
    fix.longitude = detail::degreesOf(fieldsOf(longitudeValue));
    fix.latitude = detail::degreesOf(fieldsOf(latitudeValue));
    if (east < 0) {
        fix.longitude = -fix.longitude;
    }
    if (north < 0) {
        fix.latitude = -fix.latitude;
    }
    fix.altitude = 0;
    return std::fabs(fix.longitude) >= minimumMagnitude &&
           std::fabs(fix.latitude) >= minimumMagnitude;
}

} // namespace detail

std::int32_t fixTimeOfDay(std::string_view line) noexcept {
    if (line.size() < 7) {
        return -1;
    }
    int fields[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const char tens = line[1 + 2 * i];
        const char ones = line[2 + 2 * i];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
            return -1;
        }
        fields[i] = (tens - '0') * 10 + (ones - '0');
    }
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) {
        return -1;
    }
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

std::string_view taskPointName(std::string_view line) noexcept {
    if (line.size() <= taskNameBegin) {
        return {};
    }
    std::string_view name = line.substr(taskNameBegin);
    // A task area's extension: its radii and angles as digits, then the kind of area.
    const std::size_t digits = name.find_first_not_of("0123456789");
    if (digits != std::string_view::npos && digits >= taskAreaDigits) {
        name.remove_prefix(digits);
        const std::size_t wordEnd = std::min(name.find(' '), name.size());
        const std::string_view word = name.substr(0, wordEnd);
        if (word.size() > 4 && word.ends_with("AREA") &&
            word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos) {
            name.remove_prefix(wordEnd);
        }
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
    } else if (digits == std::string_view::npos && name.size() >= taskAreaDigits) {
        return {}; // the extension alone, no name
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.remove_suffix(1);
    }
    return name;
}

} // namespace flugweg
