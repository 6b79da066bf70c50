#pragma once

#include "win32/windows_api.h"

#include <optional>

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

// What a control drawn by this program leaves of a message to the end of its procedure: its
// font (handleFontMessage), else the system's default.
LRESULT defaultControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// On WM_NCCREATE: keeps the creation parameter given to CreateWindowExW in GWLP_USERDATA.
void keepCreationParameter(HWND window, LPARAM lParam);

// The messages a control drawn by this program answers alike about its state: a `State` its
// creator makes and hands to CreateWindowExW as the creation parameter, kept in GWLP_USERDATA
// (keepCreationParameter), deleted with the window, painted by `paint` without erasing first.
// Nothing for any other message.
template <class State, class Paint>
std::optional<LRESULT> stateControlMessage(HWND window, UINT message, LPARAM lParam, Paint paint) {
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        keepCreationParameter(window, lParam);
        break;
    case WM_NCDESTROY:
        delete state;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    case WM_PAINT:
        if (state != nullptr) {
            paint(window, *state);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace flugweg::win32
