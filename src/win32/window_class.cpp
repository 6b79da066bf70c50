/*
 * Registers window classes and supplies the steps that window procedures of self-drawn controls
 * share. A message reaching defaultControlProc goes through handleFontMessage first and on to
 * DefWindowProcW only if that left it unanswered. Per-window state lives in the window itself, as
 * a property or in GWLP_USERDATA, so nothing here is global.
 */
#include "win32/window_class.h"

namespace flugweg::win32 {

void registerWindowClass(const WindowClass& windowClass) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW known{};
    if (GetClassInfoW(instance, windowClass.name, &known)) {
        return;
    }
    WNDCLASSW registered{};
    registered.style = windowClass.style;
    registered.lpfnWndProc = windowClass.procedure;
    registered.hInstance = instance;
    registered.hIcon = windowClass.icon;
    // The null instance means a system cursor, so `cursor` has to be one of the IDC_ values.
    registered.hCursor = LoadCursorW(nullptr, windowClass.cursor);
    registered.hbrBackground = windowClass.background;
    registered.lpszClassName = windowClass.name;
    RegisterClassW(&registered);
}

bool handleFontMessage(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
    constexpr wchar_t property[] = L"font";
    switch (message) {
    case WM_SETFONT:
        // Only the handle is stored; the font still belongs to whoever sent it.
        SetPropW(window, property, reinterpret_cast<HANDLE>(wParam));
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(GetPropW(window, property));
        return true;
    case WM_DESTROY:
        RemovePropW(window, property);
        // False despite the cleanup, so that WM_DESTROY still reaches the default procedure.
        return false;
    default:
        return false;
    }
}

LRESULT defaultControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT result = 0; handleFontMessage(window, message, wParam, result)) {
        return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void keepCreationParameter(HWND window, LPARAM lParam) {
    // Only a creation message carries a CREATESTRUCTW here; with another message the cast would
    // read foreign memory.
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

} // namespace flugweg::win32
