#pragma once

// Any thread; the caller owns the string returned.

#include "conversion/altitude_source.h"

#include <string>

namespace flugweg {

// What the barogram shows, in the window's German, beside it: which altitude dZ is measured on.
std::string barogramCaption(AltitudeSource altitude);

} // namespace flugweg
