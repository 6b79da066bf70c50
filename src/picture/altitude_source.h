#pragma once

#include <cstdint>

namespace flugweg {

// Which altitude of the fix lines the conversion compares: the pressure altitude, or the GNSS
// altitude of a log that has none. The caller says which one the picture was made with.
enum class AltitudeSource : std::uint8_t { Pressure, Gnss };

} // namespace flugweg
