#pragma once

#include <optional>
#include <string_view>

namespace flugweg {

// Reads a whole text as a decimal number: leading blanks, an optional sign, digits with an
// optional point (the digits on either side may be missing, a lone point is 0) and an optional
// exponent. Anything after the number, a blank included, makes the text not a number, as does
// a text of blanks and a sign alone. The result is rounded to extended precision; a value that
// overflows it is not a number, one that underflows is 0.
std::optional<long double> readDecimalText(std::string_view text) noexcept;

// The same reading for a setting held as a 32-bit float: a value too large for a float is
// not a number, a value too small for one becomes the nearest float (possibly 0).
std::optional<float> readFloatSetting(std::string_view text) noexcept;

} // namespace flugweg
