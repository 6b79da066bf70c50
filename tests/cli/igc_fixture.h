#pragma once

// Small IGC logs made to measure, and a template overlay, for tests of the converter.

#include "conversion/overlay_template.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace flugweg::testing {

// A log with a date line "HFDTE<ddmmyy>" (none when `date` is empty) and `fixes` B records
// that climb and sink in turns of five, so that both passes write segments.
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

// A template of `size` bytes, with recognisable bytes and its KindByte and SequenceByte set.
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
