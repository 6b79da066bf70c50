#include "win32/track_window.h"

#include "form/window_placement.h"
#include "picture/prepared_picture.h"
#include "picture/window_picture.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/wide_text.h"
#include "win32/window_class.h"

#include <algorithm>
#include <stdexcept>

namespace flugweg::win32 {
namespace {

constexpr wchar_t className[] = L"FlugwegTrackWindow";

// Beside the owner inside the screen's free area, by the rule the form gives every front end.
RECT besideOwner(HWND owner, int width, int height) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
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

TrackWindow::TrackWindow(HWND owner) {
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
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrackWindow::windowProc));
}

TrackWindow::~TrackWindow() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TrackWindow::placeBesideOwner() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    const RECT at = besideOwner(GetWindow(window_, GW_OWNER), frame.right - frame.left,
                                frame.bottom - frame.top);
    SetWindowPos(window_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TrackWindow::showLog(const std::string& name, const LineBuffer& lines, float dZ) {
    lines_ = &lines;
    dZ_ = dZ;
    SetWindowTextW(window_, (L"Flugweg \u2013 " + platform::toWide(name)).c_str());
    redraw();
    ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNA : SW_SHOWNORMAL);
}

bool TrackWindow::showLogFile(const std::string& path, float dZ, std::string& reason) {
    platform::Result<LineBuffer> read = platform::readLogLines(path);
    if (!read) {
        reason = read.error().text;
        clear();
        return false;
    }
    clear();
    ownLines_ = std::move(*read);
    showLog(std::string(platform::fileNameOf(path)), ownLines_, dZ);
    return true;
}

void TrackWindow::setDz(float dZ) {
    if (dZ == dZ_) {
        return;
    }
    dZ_ = dZ;
    redraw();
}

void TrackWindow::clear() {
    lines_ = nullptr;
    ownLines_ = LineBuffer();
    view_.setPicture(nullptr);
    SetWindowTextW(window_, L"Flugweg");
    InvalidateRect(window_, nullptr, FALSE);
}

void TrackWindow::showText(const std::string& name, const std::string& text) {
    lines_ = nullptr;
    ownLines_ = LineBuffer();
    view_.setText(platform::toWide(text));
    SetWindowTextW(window_, (L"Flugweg \u2013 " + platform::toWide(name)).c_str());
    InvalidateRect(window_, nullptr, FALSE);
    ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNA : SW_SHOWNORMAL);
}

void TrackWindow::redraw() {
    if (lines_ == nullptr) {
        return;
    }
    // The picture's own template, so that looking never moves the KindByte of a conversion.
    view_.setPicture(std::make_shared<const PreparedPicture>(windowPicture(*lines_, dZ_)));
    InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK TrackWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TrackWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        // Drawn off screen first, so that a resize does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        self->view_.paint(memory, client.right, client.bottom);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_CLOSE:
        // Lets go of the lines; the next opening shows the log then asked for.
        self->clear();
        ShowWindow(window, SW_HIDE);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace flugweg::win32
