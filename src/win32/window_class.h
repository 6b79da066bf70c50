#pragma once

#include "win32/windows_api.h"

namespace flugweg::win32 {

// A window class of this program's own.
struct WindowClass {
    const wchar_t* name;
    WNDPROC procedure = &DefWindowProcW;
    UINT style = 0;
    const wchar_t* cursor = IDC_ARROW;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

// Registers the class on its first use; later calls with the same name leave it as it is.
void registerWindowClass(const WindowClass& windowClass);

// WM_SETFONT and WM_GETFONT for a control drawn by this program, which keeps its font as a window
// property as the system's controls keep theirs (removed on WM_DESTROY). True when the message
// was answered, with the answer in `result`.
bool handleFontMessage(HWND window, UINT message, WPARAM wParam, LRESULT& result);

} // namespace flugweg::win32
