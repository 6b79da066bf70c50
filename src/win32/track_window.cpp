/*
 * Shows one log's flight in a top-level window and keeps its picture up to date. showLog and setDz
 * hand their request to requests_, and follow acts on the answer: do nothing, wait under the busy
 * cursor, or make the picture on the spot. A picture made on the worker thread is announced by a
 * posted message, on which windowProc calls takePicture. Both ways end in showPicture, which fills
 * view_ and asks for a repaint.
 */
#include "win32/track_window.h"

#include "form/file_problem_text.h"
#include "form/window_placement.h"
#include "platform/wide_text.h"
#include "win32/window_class.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace flugweg::win32 {
namespace {

constexpr wchar_t className[] = L"FlugwegTrackWindow";
// Posted by the worker thread when a picture is made.
constexpr UINT pictureMadeMessage = WM_APP + 1;
// The context menu's items.
constexpr UINT saveKmlCommand = 1;
constexpr UINT saveGpxCommand = 2;

// Beside the owner inside the screen's free area, by the rule the form gives every front end.
RECT besideOwner(HWND owner, int width, int height) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A RECT holds edges, but a ScreenRect is filled with position and size: edges 100, 50, 500,
    // 350 become 100, 50, 400, 300.
    const ScreenRect workArea{work.left, work.top, work.right - work.left, work.bottom - work.top};
    ScreenRect mainWindow{work.left - width, work.top, 0, 0}; // no owner: at the area's left edge
    if (owner != nullptr) {
        RECT frame{};
        GetWindowRect(owner, &frame);
        mainWindow = {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
    }
    const ScreenRect placed =
        flugweg::placeBeside(mainWindow, workArea, width, height, TrackWindow::minimumWidth);
    return {placed.left, placed.top, placed.right(), placed.bottom()};
}

} // namespace

// The callback given to requests_ posts a message instead of touching the view, so the picture is
// taken on the window's own thread. It reads window_ only when it runs, so it can be set up before
// the window exists. Throws if the window cannot be made.
TrackWindow::TrackWindow(HWND owner, std::function<void()> closed,
                         std::function<void(MapFormat)> saveMap)
    : closed_(std::move(closed)), saveMap_(std::move(saveMap)),
      requests_([this] { PostMessageW(window_, pictureMadeMessage, 0, 0); }) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass({.name = className,
                         .style = CS_HREDRAW | CS_VREDRAW,
                         .icon = LoadIconW(instance, MAKEINTRESOURCEW(1))});
    const RECT at = besideOwner(owner, defaultWidth, defaultHeight);
    window_ =
        CreateWindowExW(0, className, L"Flugweg", WS_OVERLAPPEDWINDOW, at.left, at.top,
                        at.right - at.left, at.bottom - at.top, owner, nullptr, instance, nullptr);
    if (window_ == nullptr) {
        throw std::runtime_error("the track window could not be made");
    }
    // Stored before the procedure is exchanged, so that windowProc finds its object from the first
    // message on.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrackWindow::windowProc));
}

TrackWindow::~TrackWindow() {
    if (window_ != nullptr) {
        // Cleared first: the messages DestroyWindow sends then go to DefWindowProcW and not to an
        // object being destroyed.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TrackWindow::placeBesideOwner() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    // Without an owner GetWindow gives null, and besideOwner then falls back on its place for that
    // case.
    const RECT at = besideOwner(GetWindow(window_, GW_OWNER), frame.right - frame.left,
                                frame.bottom - frame.top);
    SetWindowPos(window_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TrackWindow::showLog(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                          float dZ) {
    SetWindowTextW(window_, (L"Flugweg \u2013 " + platform::toWide(name)).c_str());
    view_.setPicture(nullptr); // no other log's picture under this one's name meanwhile
    // Must follow the emptying of the view: with MakeNow the new picture is put in during this
    // call and would be lost again.
    follow(requests_.showLog(std::move(lines), dZ));
    // A window already visible is shown without being activated, so choosing another log does not
    // pull the user away from the form; a hidden one is activated.
    ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNA : SW_SHOWNORMAL);
}

void TrackWindow::setDz(float dZ) {
    follow(requests_.setDz(dZ));
}

void TrackWindow::clear() {
    requests_.clear();
    view_.setPicture(nullptr);
    SetWindowTextW(window_, L"Flugweg");
    InvalidateRect(window_, nullptr, FALSE);
}

void TrackWindow::showText(const std::string& name, const std::string& text) {
    requests_.clear();
    view_.setText(platform::toWide(text));
    SetWindowTextW(window_, (L"Flugweg \u2013 " + platform::toWide(name)).c_str());
    InvalidateRect(window_, nullptr, FALSE);
    ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNA : SW_SHOWNORMAL);
}

void TrackWindow::follow(TrackPictureRequests::Next next) {
    switch (next) {
    case TrackPictureRequests::Next::Nothing:
        break;
    case TrackPictureRequests::Next::Wait:
        // Set directly, because WM_SETCURSOR comes only when the mouse next moves.
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        break;
    case TrackPictureRequests::Next::MakeNow:
        showPicture(requests_.makeNow());
        break;
    }
}

void TrackWindow::showPicture(PictureHandle picture) {
    if (picture) {
        view_.setPicture(std::move(picture));
    } else {
        view_.setText(platform::toWide(pictureNotMadeText()));
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void TrackWindow::takePicture() {
    // Two kinds of nothing: no value means there is no picture to take and the view stays as it
    // is; a value holding a null handle means the making failed, and showPicture puts up the
    // reason.
    if (std::optional<PictureHandle> picture = requests_.take()) {
        showPicture(std::move(*picture));
        POINT pointer;
        GetCursorPos(&pointer);
        SetCursorPos(pointer.x, pointer.y); // asks for the cursor of what lies beneath anew
    }
}

void TrackWindow::showContextMenu(POINT at) {
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the window's top left corner
        at = {0, 0};
        ClientToScreen(window_, &at);
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, saveKmlCommand, L"Als KML speichern\u2026");
    AppendMenuW(menu, MF_STRING, saveGpxCommand, L"Als GPX speichern\u2026");
    // With TPM_RETURNCMD the choice is returned and no WM_COMMAND is sent. Zero means that nothing
    // was chosen, so the command numbers must not include it.
    const auto chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen != 0 && saveMap_) {
        saveMap_(chosen == saveKmlCommand ? MapFormat::Kml : MapFormat::Gpx);
    }
}

LRESULT CALLBACK TrackWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TrackWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // True before the constructor has stored the object and after the destructor has cleared it.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the background as erased: the paint covers the whole client area, and erasing it
        // first would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        // Drawn off screen first, so that a resize does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        // Made to match `dc`, not `memory`: a new memory context holds a monochrome bitmap, and
        // one matched to it would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        self->view_.paint(memory, client.right, client.bottom);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
        // first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(window, &ps);
        return 0;
    }
    case pictureMadeMessage:
        self->takePicture();
        return 0;
    case WM_CONTEXTMENU:
        // Signed, as screens left of or above the main one have negative coordinates, and the
        // keyboard's -1, -1 must be recognised.
        self->showContextMenu(
            {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_SETCURSOR:
        // Only the client area gets the busy cursor; the borders keep their sizing cursors.
        if (LOWORD(lParam) == HTCLIENT && self->requests_.drawing()) {
            // Busy, but answering: the arrow with the hourglass.
            SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        // Lets go of the lines; the next opening shows the log then asked for.
        self->clear();
        // Hidden, not destroyed: returning without DefWindowProcW keeps the window for the next
        // log.
        ShowWindow(window, SW_HIDE);
        if (self->closed_) {
            self->closed_();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace flugweg::win32
