#pragma once

#include "win32/windows_api.h"

namespace flugweg::win32 {

enum class PanelLook {
    Plain,     // no bevel and no caption: a container of other controls
    Captioned, // a raised bevel round its caption, which is left-aligned and vertically centred
};

// A panel. It passes the notifications of the controls on it (commands, notifications, owner
// drawing, colours) to its own parent, so that one window handles every control. It takes no
// focus; the Tab key goes through it to the controls on it.
HWND createPanel(HWND parent, int id, PanelLook look, const wchar_t* caption, RECT place);

} // namespace flugweg::win32
