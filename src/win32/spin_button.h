#pragma once

#include "win32/windows_api.h"

namespace flugweg::win32 {

// A pair of small arrow buttons, up above down. A click on a half (the mouse button released over
// it) sends WM_COMMAND with the half's code to the parent. Held down, a half repeats its click
// first after 400 ms, then every 100 ms while the pointer stays on it, and once more when the
// button is released over it. It never takes the focus, so the field beside it keeps it.
namespace spin {
inline constexpr WORD upClick = 1;
inline constexpr WORD downClick = 2;
inline constexpr WORD exit = 3;          // it lost the focus
inline constexpr UINT firstRepeat = 400; // ms
inline constexpr UINT nextRepeat = 100;  // ms
} // namespace spin

HWND createSpinButton(HWND parent, int id, RECT place);

} // namespace flugweg::win32
