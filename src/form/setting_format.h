#pragma once

#include <string>

namespace flugweg {

// A setting's value as its field shows it, like "%<width>.<decimals>f" but with the point as the
// separator in every locale, a half of the last decimal rounded away from zero (judged on the
// exact binary value, not on a shortened decimal form), and no sign on a value shown as zero.
// Right-aligned with blanks in at least `width` characters.
std::string formatSetting(double value, int decimals, int width = 6);

} // namespace flugweg
