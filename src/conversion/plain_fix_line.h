#pragma once

// The usual fix line, read without the general steps. Inline, so that a reader of many lines
// keeps the coordinates in the FPU's registers from the reading to their rounding to doubles
// instead of storing and loading them as 10-byte values; the fix reader takes the same reading.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace flugweg::detail {

// Extended-precision constants, applied by multiplication as the conversion has always done;
// dividing instead would change the last bits of the written coordinates.
inline constexpr long double perThousandthMinute = 1.0L / 60000.0L;
inline constexpr long double perMinute = 1.0L / 60.0L;
inline constexpr long double minimumMagnitude = 0.0001L;

// 0-based indices of a fix line's hemisphere letters and altitude fields.
inline constexpr std::size_t fixLatitudeLetter = 14;
inline constexpr std::size_t fixLongitudeLetter = 23;
inline constexpr std::size_t altitudeBegin = 25; // the pressure altitude
inline constexpr std::size_t gnssAltitudeBegin = 30;
inline constexpr std::size_t altitudeLength = 5;

// A coordinate's fields as the recorder lays them out: DDDMMmmm.
struct CoordinateFields {
    std::int32_t degrees = 0;
    std::int32_t minutes = 0;
    std::int32_t thousandths = 0;
};

inline long double degreesOf(const CoordinateFields& c) noexcept {
    return static_cast<long double>(c.thousandths) * perThousandthMinute +
           static_cast<long double>(c.minutes) * perMinute + static_cast<long double>(c.degrees);
}

// Whether a coordinate of non-negative fields is at least the least magnitude a position may
// have. A whole minute is far above it, so only thousandths alone need the comparison.
inline bool awayFromZero(const CoordinateFields& c, long double degrees) noexcept {
    return c.degrees != 0 || c.minutes != 0 || degrees >= minimumMagnitude;
}

// Eight characters as one little-endian word, whatever the host's byte order.
inline std::uint64_t eightCharacters(const char* first) noexcept {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, first, sizeof word);
    } else {
        for (std::size_t i = 0; i < 8; ++i) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(first[i])) << (8 * i);
        }
    }
    return word;
}

// Whether all eight characters of a word are the digits 0 to 9: high nibble 3, low nibble <= 9.
inline bool allDigits(std::uint64_t word) noexcept {
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u;
    constexpr std::uint64_t threes = 0x3030303030303030u;
    return (word & high) == threes && ((word + 0x0606060606060606u) & high) == threes;
}

// Eight digit characters, less '0' each, with every byte but the last holding its digit times
// ten plus the next digit: any two neighbouring digits as one number, in one multiplication.
inline std::uint64_t digitPairs(std::uint64_t word) noexcept {
    word -= 0x3030303030303030u;
    return word * 10 + (word >> 8);
}

inline std::int32_t byteAt(std::uint64_t word, int index) noexcept {
    return static_cast<std::int32_t>((word >> (8 * index)) & 0xFF);
}

// Five digits at `begin` as whole metres; false for any other text, which the general reading
// of an altitude then takes.
inline bool readPlainAltitude(std::string_view line, std::size_t begin,
                              std::int32_t& metres) noexcept {
    if (line.size() < begin + altitudeLength) {
        return false;
    }
    std::int32_t whole = 0;
    for (std::size_t i = begin; i < begin + altitudeLength; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9') {
            return false;
        }
        whole = whole * 10 + (c - '0');
    }
    metres = whole;
    return true;
}

// What the plain reading gives: the coordinates in extended precision, the altitude in whole
// metres, and whether the line yields a position at all.
struct PlainFix {
    long double longitude;
    long double latitude;
    std::int32_t altitude;
    bool position;
};

// The usual fix line, digits wherever the fields have them: time and latitude digits, N or S,
// longitude digits, E or W, a validity letter and five altitude digits. With nothing but digits
// in front of the letters, each letter is also the first of its kind in the line, the fields
// read as plain whole numbers and the altitude as a whole number of metres, so the line needs
// none of the general steps; their results are the same. False for any other line (the first
// character is not looked at), which the general reading then takes.
inline bool readPlainFixLine(std::string_view line, PlainFix& fix) noexcept {
    if (line.size() < altitudeBegin + altitudeLength ||
        (line[fixLatitudeLetter] != 'N' && line[fixLatitudeLetter] != 'S') ||
        (line[fixLongitudeLetter] != 'E' && line[fixLongitudeLetter] != 'W')) {
        return false;
    }
    const char* const text = line.data();
    const std::uint64_t timeAndDegrees = eightCharacters(text + 1); // positions 2 to 9
    const std::uint64_t lat = eightCharacters(text + 6);            // 7 to 14: tDDMMmmm
    const std::uint64_t lon = eightCharacters(text + 15);           // 16 to 23: DDDMMmmm
    // Positions 23 to 30: the last longitude digit, the two letters, then the five altitude
    // digits; the three leading places are made zeros.
    const std::uint64_t alt = (eightCharacters(text + 22) & ~0xFFFFFFull) | 0x303030u;
    if (!allDigits(timeAndDegrees) || !allDigits(lat) || !allDigits(lon) || !allDigits(alt)) {
        return false;
    }
    const std::uint64_t latPairs = digitPairs(lat);
    const std::uint64_t lonPairs = digitPairs(lon);
    const std::uint64_t altPairs = digitPairs(alt);
    const auto digit = [](std::uint64_t word, int index) {
        return static_cast<std::int32_t>(((word >> (8 * index)) & 0xFF) - '0');
    };
    const CoordinateFields latitude{byteAt(latPairs, 1), byteAt(latPairs, 3),
                                    byteAt(latPairs, 5) * 10 + digit(lat, 7)};
    const CoordinateFields longitude{byteAt(lonPairs, 0) * 10 + digit(lon, 2), byteAt(lonPairs, 3),
                                     byteAt(lonPairs, 5) * 10 + digit(lon, 7)};
    const long double east = degreesOf(longitude);
    const long double north = degreesOf(latitude);
    fix.position = awayFromZero(longitude, east) && awayFromZero(latitude, north);
    fix.longitude = line[fixLongitudeLetter] == 'W' ? -east : east;
    fix.latitude = line[fixLatitudeLetter] == 'S' ? -north : north;
    fix.altitude = byteAt(altPairs, 3) * 1000 + byteAt(altPairs, 5) * 10 + digit(alt, 7);
    return true;
}

} // namespace flugweg::detail
