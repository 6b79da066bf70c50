#pragma once

#include "images/pixel_art.h"
#include "win32/windows_api.h"

#include <string>

namespace flugweg::win32 {

// A flat button with a 16 x 16 glyph above its caption, raised while the pointer is on it and
// sunken while pressed. It takes no focus; a click (the mouse button released over it) sends
// WM_COMMAND with BN_CLICKED to its parent. Disabled, it shows the glyph's grey form.
HWND createToolButton(HWND parent, int id, const std::wstring& caption, RECT place,
                      const images::Pixels& glyph);

} // namespace flugweg::win32
