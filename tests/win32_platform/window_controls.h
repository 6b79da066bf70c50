#pragma once

// The main window's controls as a test finds them: among the window's children by their
// ControlId, as the window keeps its handles to itself.
#include "win32/control_ids.h"
#include "win32/main_window.h"

namespace flugweg::win32 {
namespace window_controls {

// What a search through windows looks for and finds. Enumeration callbacks are named functions:
// a lambda has no CALLBACK convention, which 32-bit Windows needs.
struct Search {
    int id = 0;
    HWND control = nullptr;
    HWND found = nullptr;
};

inline BOOL CALLBACK childWithId(HWND child, LPARAM data) {
    auto& s = *reinterpret_cast<Search*>(data);
    if (GetDlgCtrlID(child) != s.id) {
        return TRUE;
    }
    s.found = child;
    return FALSE;
}

inline BOOL CALLBACK tooltipOfControl(HWND window, LPARAM data) {
    auto& s = *reinterpret_cast<Search*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) {
        return TRUE;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    if (SendMessageW(window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE &&
        tool.hwnd == s.control) {
        s.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace window_controls

inline HWND controlOf(const MainWindow& window, ControlId id) {
    window_controls::Search search{.id = id};
    EnumChildWindows(window.handle(), &window_controls::childWithId,
                     reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The tooltip whose one tool is `control` itself: a window of this thread, not a child.
inline HWND tooltipOf(HWND control) {
    window_controls::Search search{.control = control};
    EnumThreadWindows(GetCurrentThreadId(), &window_controls::tooltipOfControl,
                      reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace flugweg::win32
