#pragma once

// Logs and templates made to measure for every suite: fix lines told apart by their positions,
// logs of them, template bytes.

#include "conversion/overlay_template.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace flugweg::testing {

// A fix line whose latitude grows with `index` (so the fixes of a log are told apart by it)
// and whose pressure altitude is `altitude` metres.
inline std::string fixLine(int index, int altitude) {
    char line[64];
    std::snprintf(line, sizeof line, "B%02d%02d%02d%07dN%08dEA%05d%05d", 10 + index / 3600 % 14,
                  index / 60 % 60, index % 60, 4700000 + index, 1100000 + index % 50000, altitude,
                  altitude);
    return line;
}

// A log with a date line "HFDTE<ddmmyy>" (none when `date` is empty), a pilot line, a task
// line when asked, and `fixes` fix lines that climb and sink in turns of five, so that both
// passes write segments.
inline std::string igcLog(std::string_view date, int fixes = 40, bool withTask = false) {
    std::string log = "AXXX001 Flugweg test\r\n";
    if (!date.empty()) {
        log += "HFDTE";
        log += date;
        log += "\r\n";
    }
    log += "HFPLTPILOT:Test Pilot\r\n";
    if (withTask) {
        log += "C4700000N01100000ETAKEOFF\r\n";
    }
    int altitude = 1000;
    char line[64];
    for (int i = 0; i < fixes; ++i) {
        altitude += (i / 5) % 2 == 0 ? 12 : -9;
        std::snprintf(line, sizeof line, "B%02d%02d%02d%07dN%08dEA%05d%05d\r\n", 10 + i / 3600,
                      i / 60 % 60, i % 60, 4700000 + i * 7, 1100000 + i * 11, altitude,
                      altitude + 20);
        log += line;
    }
    return log;
}

// A log of fix lines at the given pressure altitudes, after `dateLine` (none when empty) and
// `tasks` task lines, one position apart so every fix is a point of its own: fix i lies i
// thousandths of a minute north and east of 47 N 11 E.
inline std::string fixLog(std::string_view dateLine, std::initializer_list<int> altitudes,
                          int tasks = 0) {
    std::string log = "AXXX001 Flugweg test\r\n";
    if (!dateLine.empty()) {
        log.append(dateLine).append("\r\n");
    }
    char line[64];
    for (int i = 0; i < tasks; ++i) {
        std::snprintf(line, sizeof line, "C%07dN%08dETURN%d\r\n", 4710000 + i, 1110000 + i, i);
        log += line;
    }
    int i = 0;
    for (const int altitude : altitudes) {
        std::snprintf(line, sizeof line, "B1200%02d%07dN%08dEA%05d%05d\r\n", i, 4700000 + i,
                      1100000 + i, altitude, altitude);
        log += line;
        ++i;
    }
    return log;
}

// A flight between walks: a task line, then a fix every 10 s, walking north 0.001' a fix for
// `walk` fixes, flying north 0.030' a fix (20 km/h) for `flying` fixes while climbing 4 m and
// sinking 3 m in turns of five, then walking on for `walk` fixes. Takeoff is found on fix
// `walk` - 1 and landing on fix `walk` + `flying` - 1 (fixes counted from 0, the task line not).
inline std::string walkFlyWalkLog(int walk = 30, int flying = 60) {
    std::string log = "AXXX001 Flugweg test\r\nHFDTE150701\r\nC4700000N01100000ELAUNCH\r\n";
    int north = 0;
    int altitude = 900;
    char line[64];
    for (int i = 0; i < 2 * walk + flying; ++i) {
        const bool flies = i >= walk && i < walk + flying;
        north += flies ? 30 : 1;
        if (flies) {
            altitude += (i - walk) / 5 % 2 == 0 ? 4 : -3;
        }
        const int seconds = 11 * 3600 + i * 10;
        std::snprintf(line, sizeof line, "B%02d%02d%02d47%05dN01100000EA%05d%05d\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60, north, altitude, altitude);
        log += line;
    }
    return log;
}

// Template bytes that tell every position apart, with the given KindByte and SequenceByte 9.
inline std::string templateBytes(std::size_t size = OverlayTemplate::size,
                                 unsigned char kindByte = 7) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>(0x20 + i % 90);
    }
    if (size > OverlayTemplate::kindByteOffset) {
        bytes[OverlayTemplate::kindByteOffset] = static_cast<char>(kindByte);
    }
    if (size > OverlayTemplate::sequenceByteOffset) {
        bytes[OverlayTemplate::sequenceByteOffset] = 9;
    }
    return bytes;
}

} // namespace flugweg::testing
