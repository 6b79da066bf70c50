// Any text into the number reading of the setting fields and the altitude. Whether a text is a
// number is checked against the grammar written out as a table of states; its value against
// the C library's strtold.

#include "conversion/decimal_text.h"
#include "fuzz_check.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using flugweg::fuzz::check;

namespace {

// States of the grammar: blanks, sign, integer digits, point, fraction digits, exponent letter,
// exponent sign, exponent digits.
enum State {
    Blanks,
    Sign,
    Integer,
    Point,
    Fraction,
    ExponentLetter,
    ExponentSign,
    Exponent,
    Reject
};

State next(State state, char c) {
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool letter = c == 'e' || c == 'E';
    switch (state) {
    case Blanks:
        return c == ' '   ? Blanks
               : sign     ? Sign
               : digit    ? Integer
               : c == '.' ? Point
               : letter   ? ExponentLetter
                          : Reject;
    case Sign:
    case Integer:
        return digit ? Integer : c == '.' ? Point : letter ? ExponentLetter : Reject;
    case Point:
    case Fraction:
        return digit ? Fraction : letter ? ExponentLetter : Reject;
    case ExponentLetter:
        return sign ? ExponentSign : digit ? Exponent : Reject;
    case ExponentSign:
    case Exponent:
        return digit ? Exponent : Reject;
    case Reject:
        return Reject;
    }
    return Reject;
}

bool fitsGrammar(std::string_view text) {
    State state = Blanks;
    for (char c : text) {
        state = next(state, c);
    }
    return state == Integer || state == Point || state == Fraction || state == Exponent;
}

bool sameValue(long double a, long double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = flugweg::readDecimalText(text);
    const auto setting = flugweg::readFloatSetting(text);

    check(!setting || std::isfinite(*setting), "a setting is never inf or nan");
    check(!value || std::isfinite(*value), "a number is never inf or nan");
    if (!fitsGrammar(text)) {
        check(!value && !setting, "a text outside the grammar is no number");
        return 0;
    }
    const std::size_t start = text.find_first_not_of(' ');
    const std::string number(text.substr(start));
    if (number.find_first_of("0123456789") >= number.find_first_of("eE")) {
        // No digit in front of the exponent (or none at all): read as 0.
        check(value && *value == 0, "a number without mantissa digits is 0");
        check(setting && *setting == 0, "a setting without mantissa digits is 0");
        return 0;
    }
    errno = 0;
    const long double expected = std::strtold(number.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
    if (outOfRange && std::isinf(expected)) {
        check(!value && !setting, "a number beyond the extended range is no number");
        return 0;
    }
    check(value.has_value(), "every other text of the grammar is a number");
    if (outOfRange || std::fabs(expected) < LDBL_MIN) {
        check(sameValue(*value, expected) || *value == 0, "an underflow reads as itself or 0");
    } else {
        check(sameValue(*value, expected), "a number has the value strtold reads");
    }
    if (std::fabs(*value) <= FLT_MAX) {
        check(setting.has_value(), "a value within float range is a setting");
    }
    if (setting) {
        check(*setting == static_cast<float>(*value), "a setting is the number rounded to float");
    }
    return 0;
}
