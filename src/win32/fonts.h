#pragma once

#include "win32/windows_api.h"

namespace flugweg::win32 {

// The fonts of the window, made once and kept for the program's life.
struct Fonts {
    HFONT window = nullptr;  // "MS Sans Serif", height -11 (8 points), regular
    HFONT bold = nullptr;    // the same, bold: the panels' captions
    HFONT heading = nullptr; // "MS Sans Serif", height -13, bold: the two headings

    static const Fonts& get();
};

} // namespace flugweg::win32
