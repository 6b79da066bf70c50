#include "fix_reader.h"

#include "decimal_text.h"

#include <cmath>
#include <cstdint>

namespace flugweg {
namespace {

// Extended-precision constants, applied by multiplication as the conversion has always done;
// dividing instead would change the last bits of the written coordinates.
constexpr long double perThousandthMinute = 1.0L / 60000.0L;
constexpr long double perMinute = 1.0L / 60.0L;
constexpr long double minimumMagnitude = 0.0001L;

// 0-based indices of the hemisphere letters; a task line's fields sit 6 places earlier.
constexpr std::size_t fixLatitudeLetter = 14;
constexpr std::size_t fixLongitudeLetter = 23;
constexpr std::size_t taskShift = 6;
constexpr std::size_t latitudeDigits = 7;
constexpr std::size_t longitudeDigits = 8;
constexpr std::size_t altitudeBegin = 25;
constexpr std::size_t altitudeLength = 5;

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

// DDDMMmmm as a whole number into degrees, with truncating division as the recorders' fields
// are laid out; no range test, so 99 minutes simply add up.
long double degreesOf(std::int32_t value) noexcept {
    const std::int32_t thousandths = value % 1000;
    const std::int32_t rest = value / 1000;
    const std::int32_t minutes = rest % 100;
    const std::int32_t degrees = rest / 100;
    return static_cast<long double>(thousandths) * perThousandthMinute +
           static_cast<long double>(minutes) * perMinute + static_cast<long double>(degrees);
}

// The five altitude characters; five digits (the usual case) need no general reading.
std::optional<long double> readAltitude(std::string_view line) noexcept {
    if (line.size() <= altitudeBegin) {
        return std::nullopt;
    }
    const std::string_view text = line.substr(altitudeBegin, altitudeLength);
    if (text.size() == altitudeLength) {
        std::int32_t whole = 0;
        bool allDigits = true;
        for (char c : text) {
            allDigits = allDigits && c >= '0' && c <= '9';
            whole = whole * 10 + (c - '0');
        }
        if (allDigits) {
            return static_cast<long double>(whole);
        }
    }
    return readDecimalText(text);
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

std::optional<TrackFix> readFixLine(std::string_view line) noexcept {
    const TrackLineKind kind = lineKindOf(line);
    if (kind == TrackLineKind::Other) {
        return std::nullopt;
    }
    const std::size_t shift = kind == TrackLineKind::Task ? taskShift : 0;
    const std::size_t latitudeLetter = fixLatitudeLetter - shift;
    const std::size_t longitudeLetter = fixLongitudeLetter - shift;

    const int north = hemisphereAt(line, latitudeLetter, 'N', 'S');
    if (north == 0) {
        return std::nullopt;
    }
    const int east = hemisphereAt(line, longitudeLetter, 'E', 'W');
    if (east == 0) {
        return std::nullopt;
    }
    std::int32_t longitudeValue = 0;
    std::int32_t latitudeValue = 0;
    if (!readWholeNumber(line.substr(longitudeLetter - longitudeDigits, longitudeDigits), longitudeValue) ||
        !readWholeNumber(line.substr(latitudeLetter - latitudeDigits, latitudeDigits), latitudeValue)) {
        return std::nullopt;
    }
    TrackFix fix;
    fix.kind = kind;
    fix.longitude = degreesOf(longitudeValue);
    fix.latitude = degreesOf(latitudeValue);
    if (east < 0) {
        fix.longitude = -fix.longitude;
    }
    if (north < 0) {
        fix.latitude = -fix.latitude;
    }
    if (std::fabs(fix.longitude) < minimumMagnitude || std::fabs(fix.latitude) < minimumMagnitude) {
        return std::nullopt;
    }
    if (kind == TrackLineKind::Fix) {
        const auto altitude = readAltitude(line);
        if (!altitude) {
            return std::nullopt;
        }
        fix.altitude = *altitude;
    }
    return fix;
}

} // namespace flugweg
