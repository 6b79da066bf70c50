/*
 * Makes child windows that either hold other controls or show a caption in a raised frame.
 * createPanel registers the window class and passes the look as the creation parameter, and
 * panelProc reads it from the window's user data at each message. What the controls on a panel
 * report goes on to the panel's parent, whose answer travels back to them.
 */
#include "win32/panel.h"

#include "win32/window_class.h"

namespace flugweg::win32 {
namespace {

constexpr wchar_t className[] = L"FlugwegPanel";
constexpr int captionIndent = 4;

void paintCaptioned(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    wchar_t caption[1024] = {};
    GetWindowTextW(window, caption, 1024);
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = client;
    // Keeps the text off the bevel: in a client area 200 wide, it runs from 5 to 199.
    InflateRect(&text, -1, -1);
    text.left += captionIndent;
    DrawTextW(dc, caption, -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);
}

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Zero, and so Plain, for messages that arrive before WM_NCCREATE has stored the look.
    const auto look = static_cast<PanelLook>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        keepCreationParameter(window, lParam);
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_VKEYTOITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        // Sent, not posted: lParam may point to a structure that lives only during the call, and
        // the sender needs the result, such as the brush for a colour message.
        return SendMessageW(GetParent(window), message, wParam, lParam);
    case WM_PAINT:
        if (look == PanelLook::Captioned) {
            paintCaptioned(window);
            return 0;
        }
        break;
    case WM_SETTEXT: {
        // The new text must be stored before the repaint, because paintCaptioned reads it back
        // from the window.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    default:
        break;
    }
    return defaultControlProc(window, message, wParam, lParam);
}

} // namespace

HWND createPanel(HWND parent, int id, PanelLook look, const wchar_t* caption, RECT place) {
    registerWindowClass({.name = className,
                         .procedure = panelProc,
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    const DWORD exStyle = look == PanelLook::Plain ? WS_EX_CONTROLPARENT : 0;
    return CreateWindowExW(
        exStyle, className, caption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top,
        place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
        reinterpret_cast<void*>(static_cast<INT_PTR>(look)));
}

} // namespace flugweg::win32
