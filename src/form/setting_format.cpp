#include "form/setting_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace flugweg {
namespace {

// Every finite double has an exact decimal expansion with at most this many fractional digits
// (the smallest subnormal is 2^-1074), so printing this many involves no rounding at all.
constexpr int exactFractionDigits = 1074;

// Adds one to the last digit of a string of decimal digits (and points), carrying leftwards.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.') {
            continue;
        }
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string roundedMagnitude(double magnitude, int decimals) {
    // 309 integer digits at most, a point and the exact fraction.
    // printf's fixed form is exact as well (glibc, MinGW's own printf), and leaves the C++
    // library's whole floating-point formatter out of the Windows program.
    std::string exact(320 + exactFractionDigits + 2, '\0');
    const int written =
        std::snprintf(exact.data(), exact.size(), "%.*f", exactFractionDigits, magnitude);
    exact.resize(static_cast<std::size_t>(std::max(written, 0)));
    // The point as the C library's locale writes it, a point here.
    const std::size_t localePoint = exact.find_first_not_of("0123456789");
    if (localePoint != std::string::npos && exact[localePoint] != '.') {
        std::string withPoint = exact.substr(0, localePoint);
        withPoint += '.';
        withPoint.append(exact, exact.find_first_of("0123456789", localePoint));
        exact = std::move(withPoint);
    }

    const std::size_t point = exact.find('.');
    const std::size_t keep = point + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    // The first dropped digit decides: the expansion is exact, so 5 or more means at least half.
    const char firstDropped = exact[point + 1 + static_cast<std::size_t>(decimals)];
    std::string shown = exact.substr(0, keep);
    if (firstDropped >= '5') {
        incrementDigits(shown);
    }
    return shown;
}

} // namespace

std::string formatSetting(double value, int decimals, int width) {
    decimals = std::clamp(decimals, 0, 60);
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        text = roundedMagnitude(std::fabs(value), decimals);
        const bool shownAsZero = text.find_first_not_of("0.") == std::string::npos;
        if (std::signbit(value) && !shownAsZero) {
            text.insert(text.begin(), '-');
        }
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

} // namespace flugweg
