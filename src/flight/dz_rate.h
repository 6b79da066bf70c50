#pragma once

// Any thread may call these; the caller owns the strings returned.

#include <cstdint>
#include <span>
#include <string>

namespace flugweg {

// dZ is a height gain per fix, so what it means depends on how often the recorder logged: at 1 s
// dZ 5 m asks for a climb of 5 m/s, at 4 s for 1.25 m/s. This is the line that tells the pilot.

// The log's typical time between two fixes in seconds: the median of the steps forward between
// consecutive fix times (the lower one of the middle two); 0 when there is no step forward.
std::int32_t typicalFixInterval(std::span<const std::int32_t> fixSeconds);

// "dZ 5 m bei 4 s = 1,25 m/s": dZ, the interval and the climb rate dZ then stands for, with the
// decimal comma of the window's German; "dZ 5 m" alone when the interval is 0.
std::string dzRateLine(float dZ, std::int32_t intervalSeconds);

// Above this climb rate per fix, dZ makes nearly every fix a glide: thermals seldom lift more.
inline constexpr double meaningfulDzRate = 1.5;
// Whether dZ asks more of every fix at this interval than a climb gives (0 interval: unknown).
bool dzTooLarge(float dZ, std::int32_t intervalSeconds);

// The dZ to advise at an interval (above 0): whole metres, as the dZ field shows them and as the
// log's altitudes are written, from the fewest that count climbs of 0.5 m/s up to the climbs of
// 1 m/s. At 1 s both are 1 m (a whole-metre altitude step of 0.5 m is one of 1 m).
struct DzAdvice {
    std::int32_t fewestMetres = 1;
    std::int32_t mostMetres = 1;
};
DzAdvice dzAdvice(std::int32_t intervalSeconds);

} // namespace flugweg
