#include "form/setting_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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
    std::string exact(320 + exactFractionDigits, '\0');
    const auto result = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                                      std::chars_format::fixed, exactFractionDigits);
    exact.resize(static_cast<std::size_t>(result.ptr - exact.data()));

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
