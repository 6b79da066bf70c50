#include "flight/figure_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace flugweg {

std::string figureText(double value, int decimals, char decimalMark, bool dropTrailingZeros) {
    if (!std::isfinite(value)) {
        return "?";
    }
    decimals = std::clamp(decimals, 0, 15);
    // The shortest fixed form that reads back as `value`: the digits a person would write.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed);
    const std::string_view shortest(buffer, static_cast<std::size_t>(written.ptr - buffer));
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
