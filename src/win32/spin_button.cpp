/*
 * Draws and runs a control of two stacked arrow halves. One SpinButton per window holds the
 * pressed half and whether the pointer is still on it; the window procedure changes both from
 * mouse and capture messages, and paint turns them into raised or sunken edges. A press captures
 * the mouse and starts a timer; ticks with the pointer on the half, and a release over it, send
 * clicks to the parent. stateControlMessage sees each message first, and the switch handles what
 * it leaves unanswered.
 */
#include "win32/spin_button.h"

#include "images/pixel_art.h"
#include "win32/gdi_pixels.h"
#include "win32/window_class.h"

namespace flugweg::win32 {
namespace {

constexpr wchar_t className[] = L"FlugwegSpinButton";
constexpr UINT_PTR repeatTimer = 1;

enum class Half { None, Up, Down };

struct SpinButton {
    Half pressed = Half::None;
    bool inside = false; // the pointer is on the pressed half
};

// May be null, which is why WM_CAPTURECHANGED tests the pointer before using it.
SpinButton* stateOf(HWND window) {
    return reinterpret_cast<SpinButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

RECT halfRect(HWND window, Half half) {
    RECT client;
    GetClientRect(window, &client);
    // Rounds down, so an odd height gives the lower half the extra row: 21 pixels make 0 to 10 for
    // up and 10 to 21 for down.
    const int middle = client.bottom / 2;
    if (half == Half::Up) {
        client.bottom = middle;
    } else {
        client.top = middle;
    }
    return client;
}

Half halfAt(HWND window, POINT at) {
    for (const Half half : {Half::Up, Half::Down}) {
        const RECT box = halfRect(window, half);
        // PtInRect leaves out the bottom edge, so the row at the middle belongs to the lower half
        // alone.
        if (PtInRect(&box, at)) {
            return half;
        }
    }
    return Half::None;
}

POINT pointOf(LPARAM lParam) {
    // Signed, because a captured mouse also reports points left of or above the window: 0xFFFF
    // must read as -1, not 65535.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void click(HWND window, Half half) {
    const WORD code = half == Half::Up ? spin::upClick : spin::downClick;
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code),
                 reinterpret_cast<LPARAM>(window));
}

void paint(HWND window, const SpinButton& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    for (const Half half : {Half::Up, Half::Down}) {
        RECT box = halfRect(window, half);
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        const bool down = state.pressed == half && state.inside;
        DrawEdge(dc, &box, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        const images::Pixels arrow = images::spinArrow(half == Half::Up, enabled);
        const int shift = down ? 1 : 0;
        // Centred, and moved one pixel while down: in a box from 0 to 16 an arrow 7 wide starts at
        // 4, pressed at 5.
        drawPixels(dc, (box.left + box.right - arrow.width) / 2 + shift,
                   (box.top + box.bottom - arrow.height) / 2 + shift, arrow);
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK spinButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto answer = stateControlMessage<SpinButton>(window, message, lParam, paint)) {
        return *answer;
    }
    SpinButton* state = stateOf(window);
    switch (message) {
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second press of a quick pair arrives as a double click; treated as a
    // press, it still counts.
    case WM_LBUTTONDBLCLK:
        state->pressed = halfAt(window, pointOf(lParam));
        if (state->pressed != Half::None) {
            state->inside = true;
            SetCapture(window);
            SetTimer(window, repeatTimer, spin::firstRepeat, nullptr);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (state->pressed != Half::None) {
            const bool inside = halfAt(window, pointOf(lParam)) == state->pressed;
            if (inside != state->inside) {
                state->inside = inside;
                InvalidateRect(window, nullptr, FALSE);
            }
        }
        return 0;
    case WM_TIMER:
        // A tick already queued when the timer was killed can still arrive; with no half pressed
        // it is ignored.
        if (wParam == repeatTimer && state->pressed != Half::None) {
            // Setting the same timer again replaces its period, so the long first wait gives way
            // to the short one.
            SetTimer(window, repeatTimer, spin::nextRepeat, nullptr);
            if (state->inside) {
                click(window, state->pressed);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->pressed != Half::None) {
            const Half half = state->pressed;
            const bool clicked = halfAt(window, pointOf(lParam)) == half;
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case then
            // finds no press to end. The half is kept in a local for the click, which goes out
            // last.
            state->pressed = Half::None;
            KillTimer(window, repeatTimer);
            ReleaseCapture();
            InvalidateRect(window, nullptr, FALSE);
            if (clicked) {
                click(window, half);
            }
        }
        return 0;
    case WM_KILLFOCUS:
        // Not reached while it takes no focus; should it have the focus, leaving is its exit.
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), spin::exit),
                     reinterpret_cast<LPARAM>(window));
        break;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere during a press: the press ends without a click.
        if (state != nullptr && state->pressed != Half::None) {
            state->pressed = Half::None;
            KillTimer(window, repeatTimer);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND createSpinButton(HWND parent, int id, RECT place) {
    registerWindowClass({.name = className, .procedure = spinButtonProc, .style = CS_DBLCLKS});
    auto* state = new SpinButton;
    HWND spin = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), state);
    if (spin == nullptr) {
        delete state;
    }
    return spin;
}

} // namespace flugweg::win32
