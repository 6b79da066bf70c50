#pragma once

// A long synthetic flight: a header, a task declaration and `fixes` B records of a glider
// thermalling and gliding, CR LF line ends as recorders write them. Without `pressureAltitude`,
// the flight as a phone app logs it: 00000 in every pressure field, the height in the GNSS field.

#include <cstdio>
#include <string>

namespace flugweg::bench {

inline std::string generatedLog(std::size_t fixes, bool pressureAltitude = true) {
    std::string log;
    log.reserve(fixes * 37 + 512);
    log += "AXXXABC FLIGHT:1\r\nHFDTE150701\r\nHFPLTPILOT:Bench\r\n";
    log += "C150701162402000000000002\r\nC5111359N00101899WSTART\r\nC5206343N00006198WTURN\r\n";
    char line[64];
    for (std::size_t i = 0; i < fixes; ++i) {
        const unsigned seconds = static_cast<unsigned>(i % 86400);
        const unsigned latitude = 4600000 + static_cast<unsigned>((i * 7) % 5000000);
        const unsigned longitude = 700000 + static_cast<unsigned>((i * 13) % 9000000);
        // Climbs for 40 fixes, then glides for 60, with some noise.
        const unsigned phase = static_cast<unsigned>(i % 100);
        const int altitude = 1000 +
                             static_cast<int>(phase < 40 ? phase * 3 : 120 - (phase - 40) * 2) +
                             static_cast<int>((i * 2654435761u) % 3);
        std::snprintf(line, sizeof line, "B%02u%02u%02u%07uN%08uEA%05d%05d\r\n", seconds / 3600,
                      seconds / 60 % 60, seconds % 60, latitude, longitude,
                      pressureAltitude ? altitude : 0, altitude + 30);
        log += line;
    }
    log += "GABCDEF0123456789\r\n";
    return log;
}

} // namespace flugweg::bench
