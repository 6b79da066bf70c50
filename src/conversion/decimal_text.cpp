#include "decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#if defined(__MINGW32__)
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace flugweg {
namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Whether an out-of-range number lies above the extended range (rather than below it). Only
// the rough decimal magnitude matters: out of range means thousands of decades either way.
bool isOverflow(std::string_view mantissa, std::string_view exponent) noexcept {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view integer = mantissa.substr(0, point);
    const std::string_view fraction = mantissa.substr(std::min(point + 1, mantissa.size()));
    long long magnitude = 0;
    if (const auto first = integer.find_first_not_of('0'); first != std::string_view::npos) {
        magnitude = static_cast<long long>(integer.size() - first);
    } else if (const auto firstF = fraction.find_first_not_of('0');
               firstF != std::string_view::npos) {
        magnitude = -static_cast<long long>(firstF);
    } else {
        return false; // all zeros
    }
    bool negative = false;
    std::size_t i = 0;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) {
        negative = exponent[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < exponent.size(); ++i) {
        value = std::min<long long>(value * 10 + (exponent[i] - '0'), 1'000'000'000LL);
    }
    return magnitude + (negative ? -value : value) > 0;
}

// Reads the checked number text (digits, an optional point, an optional exponent) in full.
std::errc readExtended(const char* first, const char* last, long double& value) noexcept {
#if defined(__MINGW32__)
    // MinGW's libstdc++ reads a long double through a double, losing the last 11 bits of the
    // 64 that Linux gets; the C library's strtold rounds to all 64. The programs never leave
    // the "C" locale, so its decimal point is ".".
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::errc::invalid_argument;
    }
    return errno == ERANGE ? std::errc::result_out_of_range : std::errc{};
#else
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    return ec != std::errc{} || ptr == last ? ec : std::errc::invalid_argument;
#endif
}

} // namespace

std::optional<long double> readDecimalText(std::string_view text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) {
        return std::nullopt; // empty, blanks alone or a sign alone
    }
    const std::size_t mantissaBegin = i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    const std::size_t mantissaEnd = i;
    std::size_t exponentBegin = n;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        exponentBegin = i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t firstExponentDigit = i;
        while (i < n && isDigit(text[i])) {
            ++i;
        }
        if (i == firstExponentDigit) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    if (digits == 0) {
        return negative ? -0.0L : 0.0L; // "." and the like read as 0
    }
    long double value = 0;
    const char* first = text.data() + mantissaBegin;
    const char* last = text.data() + n;
    const std::errc ec = readExtended(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        const std::string_view mantissa = text.substr(mantissaBegin, mantissaEnd - mantissaBegin);
        const std::string_view exponent =
            exponentBegin < n ? text.substr(exponentBegin) : std::string_view{};
        if (isOverflow(mantissa, exponent)) {
            return std::nullopt;
        }
        return negative ? -0.0L : 0.0L;
    }
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<float> readFloatSetting(std::string_view text) noexcept {
    const auto value = readDecimalText(text);
    if (!value) {
        return std::nullopt;
    }
    const float narrowed = static_cast<float>(*value);
    if (std::isinf(narrowed)) {
        return std::nullopt;
    }
    return narrowed;
}

} // namespace flugweg
