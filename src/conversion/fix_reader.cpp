#include "fix_reader.h"

#include "decimal_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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
constexpr std::size_t taskNameBegin = 18;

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

// A coordinate's fields as the recorder lays them out: DDDMMmmm.
struct CoordinateFields {
    std::int32_t degrees = 0;
    std::int32_t minutes = 0;
    std::int32_t thousandths = 0;
};

// A whole number split with truncating division, so that a signed text keeps its sign in every
// field; no range test, so 99 minutes simply add up.
CoordinateFields fieldsOf(std::int32_t value) noexcept {
    const std::int32_t rest = value / 1000;
    return {rest / 100, rest % 100, value % 1000};
}

long double degreesOf(const CoordinateFields& c) noexcept {
    return static_cast<long double>(c.thousandths) * perThousandthMinute +
           static_cast<long double>(c.minutes) * perMinute + static_cast<long double>(c.degrees);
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

// Eight characters as one little-endian word, whatever the host's byte order.
std::uint64_t eightCharacters(std::string_view line, std::size_t first) noexcept {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, line.data() + first, sizeof word);
    } else {
        for (std::size_t i = 0; i < 8; ++i) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(line[first + i]))
                    << (8 * i);
        }
    }
    return word;
}

// Whether all eight characters of a word are the digits 0 to 9: high nibble 3, low nibble <= 9.
bool allDigits(std::uint64_t word) noexcept {
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u;
    constexpr std::uint64_t threes = 0x3030303030303030u;
    return (word & high) == threes && ((word + 0x0606060606060606u) & high) == threes;
}

// Eight digit characters, less '0' each, with every byte but the last holding its digit times
// ten plus the next digit: any two neighbouring digits as one number, in one multiplication.
std::uint64_t digitPairs(std::uint64_t word) noexcept {
    word -= 0x3030303030303030u;
    return word * 10 + (word >> 8);
}

std::int32_t byteAt(std::uint64_t word, int index) noexcept {
    return static_cast<std::int32_t>((word >> (8 * index)) & 0xFF);
}

// The usual fix line, digits wherever the fields have them: time and latitude digits, N or S,
// longitude digits, E or W, a validity letter and five altitude digits. With nothing but digits
// in front of the letters, each letter is also the first of its kind in the line, the fields
// read as plain whole numbers and the altitude as a whole number of metres, so the line needs
// none of the general steps; their results are the same. False for any other line, which the
// general reading then takes; else `position` tells whether the line yields one.
bool readPlainFixLine(std::string_view line, TrackFix& fix, bool& position) noexcept {
    if (line.size() < altitudeBegin + altitudeLength ||
        (line[fixLatitudeLetter] != 'N' && line[fixLatitudeLetter] != 'S') ||
        (line[fixLongitudeLetter] != 'E' && line[fixLongitudeLetter] != 'W')) {
        return false;
    }
    const std::uint64_t timeAndDegrees = eightCharacters(line, 1); // positions 2 to 9
    const std::uint64_t lat = eightCharacters(line, 6);            // 7 to 14: tDDMMmmm
    const std::uint64_t lon = eightCharacters(line, 15);           // 16 to 23: DDDMMmmm
    // Positions 23 to 30: the last longitude digit, the two letters, then the five altitude
    // digits; the three leading places are made zeros.
    const std::uint64_t alt = (eightCharacters(line, 22) & ~0xFFFFFFull) | 0x303030u;
    if (!allDigits(timeAndDegrees) || !allDigits(lat) || !allDigits(lon) || !allDigits(alt)) {
        return false;
    }
    const std::uint64_t latPairs = digitPairs(lat);
    const std::uint64_t lonPairs = digitPairs(lon);
    const std::uint64_t altPairs = digitPairs(alt);
    const auto digit = [](std::uint64_t word, int index) {
        return static_cast<std::int32_t>(((word >> (8 * index)) & 0xFF) - '0');
    };
    const auto last = [&digit](std::uint64_t word) { return digit(word, 7); };
    const CoordinateFields latitude{byteAt(latPairs, 1), byteAt(latPairs, 3),
                                    byteAt(latPairs, 5) * 10 + last(lat)};
    const CoordinateFields longitude{byteAt(lonPairs, 0) * 10 + digit(lon, 2), byteAt(lonPairs, 3),
                                     byteAt(lonPairs, 5) * 10 + last(lon)};
    fix.kind = TrackLineKind::Fix;
    fix.longitude = degreesOf(longitude);
    fix.latitude = degreesOf(latitude);
    if (line[fixLongitudeLetter] == 'W') {
        fix.longitude = -fix.longitude;
    }
    if (line[fixLatitudeLetter] == 'S') {
        fix.latitude = -fix.latitude;
    }
    position =
        std::fabs(fix.longitude) >= minimumMagnitude && std::fabs(fix.latitude) >= minimumMagnitude;
    fix.altitude =
        static_cast<long double>(byteAt(altPairs, 3) * 1000 + byteAt(altPairs, 5) * 10 + last(alt));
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

std::optional<TrackFix> readFixLine(std::string_view line) noexcept {
    TrackFix fix;
    if (readFixLine(line, fix)) {
        return fix;
    }
    return std::nullopt;
}

bool readFixLine(std::string_view line, TrackFix& fix) noexcept {
    const TrackLineKind kind = lineKindOf(line);
    if (kind == TrackLineKind::Other) {
        return false;
    }
    const std::size_t shift = kind == TrackLineKind::Task ? taskShift : 0;
    const std::size_t latitudeLetter = fixLatitudeLetter - shift;
    const std::size_t longitudeLetter = fixLongitudeLetter - shift;

    if (bool position = false;
        kind == TrackLineKind::Fix && readPlainFixLine(line, fix, position)) {
        return position;
    }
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
    const CoordinateFields longitudeFields = fieldsOf(longitudeValue);
    const CoordinateFields latitudeFields = fieldsOf(latitudeValue);
    fix.kind = kind;
    fix.longitude = degreesOf(longitudeFields);
    fix.latitude = degreesOf(latitudeFields);
    if (east < 0) {
        fix.longitude = -fix.longitude;
    }
    if (north < 0) {
        fix.latitude = -fix.latitude;
    }
    if (std::fabs(fix.longitude) < minimumMagnitude || std::fabs(fix.latitude) < minimumMagnitude) {
        return false;
    }
    fix.altitude = 0;
    if (kind == TrackLineKind::Fix) {
        const auto altitude = readAltitude(line);
        if (!altitude) {
            return false;
        }
        fix.altitude = *altitude;
    }
    return true;
}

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
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.remove_suffix(1);
    }
    return name;
}

} // namespace flugweg
