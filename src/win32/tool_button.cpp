/*
 * Draws and runs a flat push button with a glyph over its caption. One ToolButton per window holds
 * both forms of the glyph and the flags for hovering and pressing. The window procedure changes
 * the flags and invalidates the window; paint derives the edge, the one-pixel shift and the
 * colours from them and from whether the window is enabled. A press captures the mouse, so that
 * its release is seen wherever it happens, and only a release over the button reaches the parent
 * as a click.
 */
#include "win32/tool_button.h"

#include "win32/gdi_pixels.h"
#include "win32/window_class.h"

namespace flugweg::win32 {
namespace {

constexpr wchar_t className[] = L"FlugwegToolButton";
constexpr int glyphSize = 16;
constexpr int glyphGap = 2; // between the glyph and the caption

struct ToolButton {
    images::Pixels glyph;
    images::Pixels greyGlyph;
    bool hot = false;     // the pointer is on it
    bool pressed = false; // the mouse button went down on it and is still down
    bool inside = false;  // while pressed: the pointer is on it
};

ToolButton* stateOf(HWND window) {
    return reinterpret_cast<ToolButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool pointInside(HWND window, LPARAM lParam) {
    RECT client;
    GetClientRect(window, &client);
    // Signed, since during a capture the pointer can be left of or above the button, where the
    // coordinates are negative.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, at) != FALSE;
}

void paint(HWND window, const ToolButton& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const bool down = state.pressed && state.inside;
    // A disabled button gets no edge, whatever its flags say.
    if (enabled && down) {
        DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
    } else if (enabled && (state.hot || state.pressed)) {
        // Also reached while a press is dragged off the button: it then looks raised, showing that
        // a release there does not click.
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    }

    wchar_t caption[64] = {};
    // The count includes the terminating null, so a caption is drawn with at most 63 characters.
    GetWindowTextW(window, caption, 64);
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT textBox{};
    // DT_CALCRECT draws nothing; it only sizes the box to the caption in the font just selected.
    DrawTextW(dc, caption, -1, &textBox, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int textHeight = textBox.bottom - textBox.top;
    const int shift = down ? 1 : 0;
    // Glyph, gap and caption are centred as one block: at a height of 40 with text 13 high, the
    // glyph starts at (40 - 16 - 2 - 13) / 2 = 4 and the caption at 22.
    const int top = (client.bottom - glyphSize - glyphGap - textHeight) / 2 + shift;
    drawPixels(dc, (client.right - glyphSize) / 2 + shift, top,
               enabled ? state.glyph : state.greyGlyph);
    RECT textPlace{client.left + shift, top + glyphSize + glyphGap, client.right + shift,
                   top + glyphSize + glyphGap + textHeight};
    SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, caption, -1, &textPlace, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        // Embossed: white one pixel down and right, grey over it.
        OffsetRect(&textPlace, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, caption, -1, &textPlace, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        OffsetRect(&textPlace, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, caption, -1, &textPlace, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);
}

LRESULT CALLBACK toolButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto answer = stateControlMessage<ToolButton>(window, message, lParam, paint)) {
        return *answer;
    }
    ToolButton* state = stateOf(window);
    switch (message) {
    case WM_ENABLE:
    case WM_SETTEXT: {
        // For WM_SETTEXT this stores the new caption, which the repaint reads back with
        // GetWindowTextW.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return result;
    }
    case WM_MOUSEMOVE:
        if (state->pressed) {
            const bool inside = pointInside(window, lParam);
            // Repaints only when the pointer crosses the border, not at every move.
            if (inside != state->inside) {
                state->inside = inside;
                InvalidateRect(window, nullptr, FALSE);
            }
        } else if (!state->hot) {
            state->hot = true;
            // A leave request serves once: it ends when WM_MOUSELEAVE is sent, so it is made anew
            // each time the button turns hot.
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSELEAVE:
        state->hot = false;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair comes as a double click and must act like the first, or
    // fast clicking would lose every other press.
    case WM_LBUTTONDBLCLK:
        state->pressed = true;
        state->inside = true;
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (state->pressed) {
            const bool clicked = pointInside(window, lParam);
            // Must be false before ReleaseCapture, whose WM_CAPTURECHANGED arrives at once and
            // would otherwise end the press a second time.
            state->pressed = false;
            // Moves during a press leave `hot` alone, so it is set here from where the pointer
            // ended.
            state->hot = clicked;
            ReleaseCapture();
            InvalidateRect(window, nullptr, FALSE);
            if (clicked) {
                SendMessageW(GetParent(window), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                             reinterpret_cast<LPARAM>(window));
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Capture lost without a release: the press is dropped and no click is sent.
        if (state != nullptr && state->pressed) {
            state->pressed = false;
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    default:
        break;
    }
    return defaultControlProc(window, message, wParam, lParam);
}

} // namespace

HWND createToolButton(HWND parent, int id, const std::wstring& caption, RECT place,
                      const images::Pixels& glyph) {
    registerWindowClass({.name = className, .procedure = toolButtonProc, .style = CS_DBLCLKS});
    auto* state = new ToolButton{glyph, images::disabledForm(glyph)};
    HWND button = CreateWindowExW(0, className, caption.c_str(), WS_CHILD | WS_VISIBLE, place.left,
                                  place.top, place.right - place.left, place.bottom - place.top,
                                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), state);
    if (button == nullptr) {
        delete state;
    }
    return button;
}

} // namespace flugweg::win32
