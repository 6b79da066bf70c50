#pragma once

// Any thread may call these; the caller owns the strings returned.

#include <string>

namespace flugweg {

// The fewest significant digits that read back as `value` (finite, not negative), in fixed
// notation with a point and no exponent ("1250", "0.35").
std::string shortestFixed(double value);

// A figure as a pilot reads it: rounded to `decimals` places half away from zero, as on paper.
// The rounding works on the shortest decimal form of `value` (0.625 is "0.625", never the
// binary neighbour a printf rounds to even), so 0.625 shows as "0,63" and -2.5 with no places as
// "-3". A figure that rounds to zero has no sign. `decimalMark` stands between the whole part and
// the places; with `dropTrailingZeros` the places end in their last non-zero digit ("2,5", "5").
std::string figureText(double value, int decimals, char decimalMark = ',',
                       bool dropTrailingZeros = false);

// A figure as German texts write it: a decimal comma and the thousands grouped by points
// ("2.840", "12.345,6", "1,4"), rounded as figureText rounds.
std::string germanFigureText(double value, int decimals);

} // namespace flugweg
