#include "flight/figure_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace flugweg {

// printf's correctly rounded digits rather than the C++ library's formatter, which would add most
// of its size to the Windows program. Fifteen significant digits are the first tried: a double
// that a shorter form reads back as is nearest to that form padded with zeros, which are dropped.
std::string shortestFixed(double value) {
    if (value >= 9007199254740992.0) { // 2^53: from here on whole, written with all their digits
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        return whole;
    }
    char buffer[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    // d[.ddd]e±x in any locale: the digits before the exponent, and the exponent.
    const std::string_view text(buffer);
    const std::size_t e = text.find_last_of("eE");
    std::string mantissa;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            mantissa += c;
        }
    }
    mantissa.erase(std::max<std::size_t>(1, mantissa.find_last_not_of('0') + 1));
    const int exponent = std::atoi(buffer + e + 1);
    const auto wholeDigits = static_cast<std::ptrdiff_t>(exponent) + 1;
    if (wholeDigits <= 0) {
        return "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + mantissa;
    }
    const auto whole = static_cast<std::size_t>(wholeDigits);
    if (mantissa.size() <= whole) {
        return mantissa + std::string(whole - mantissa.size(), '0');
    }
    return mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

std::string figureText(double value, int decimals, char decimalMark, bool dropTrailingZeros) {
    if (!std::isfinite(value)) {
        return "?";
    }
    decimals = std::clamp(decimals, 0, 15);
    // The shortest fixed form that reads back as `value`: the digits a person would write.
    const std::string shortestText = shortestFixed(std::abs(value));
    const std::string_view shortest(shortestText);
    const std::size_t point = std::min(shortest.find('.'), shortest.size());
    // Whole part and places as one run of digits, the places padded to `decimals` + 1.
    std::string digits(shortest.substr(0, point));
    const std::string_view places =
        point < shortest.size() ? shortest.substr(point + 1) : std::string_view();
    const auto kept = static_cast<std::size_t>(decimals);
    digits += places.substr(0, std::min(places.size(), kept));
    digits.append(kept - std::min(places.size(), kept), '0');
    const bool roundUp = places.size() > kept && places[kept] >= '5';
    if (roundUp) { // carry from the last kept digit up
        std::size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9') {
            digits[--at] = '0';
        }
        if (at == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[at - 1];
        }
    }
    std::string whole = digits.substr(0, digits.size() - kept);
    std::string fraction = digits.substr(digits.size() - kept);
    if (dropTrailingZeros) {
        fraction.erase(fraction.find_last_not_of('0') + 1);
    }
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string text = value < 0 && !zero ? "-" : "";
    text += whole;
    if (!fraction.empty()) {
        text += decimalMark;
        text += fraction;
    }
    return text;
}

std::string germanFigureText(double value, int decimals) {
    std::string text = figureText(value, decimals, ',');
    const std::size_t wholeBegin = text.starts_with('-') ? 1 : 0;
    const std::size_t wholeEnd = std::min(text.find(','), text.size());
    for (std::size_t at = wholeEnd; at > wholeBegin + 3; at -= 3) {
        text.insert(at - 3, 1, '.');
    }
    return text;
}

} // namespace flugweg
