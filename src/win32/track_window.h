#pragma once

#include "conversion/line_buffer.h"
#include "export/map_format.h"
#include "picture/picture_worker.h"
#include "picture/track_picture_requests.h"
#include "win32/track_view.h"
#include "win32/windows_api.h"

#include <functional>
#include <memory>
#include <string>

namespace flugweg::win32 {

// The flight of one log as the conversion would write it at a dZ, in a window of its own. It
// shares the log's lines (with the preview), so that a new dZ is drawn without reading the file
// again. A long log is pictured on a worker thread, so that the windows keep answering while it
// is made; until it is there the window shows the picture before it, or none for a new log, with
// the busy cursor.
class TrackWindow {
public:
    static constexpr int defaultWidth = 720;
    static constexpr int defaultHeight = 780; // the picture, and the figures below it
    static constexpr int minimumWidth = 300;

    // Makes the window, hidden, beside `owner` (which may be null). `closed` hears the user close
    // it, `saveMap` choose "Als KML speichern…" or "Als GPX speichern…" in its context menu.
    explicit TrackWindow(HWND owner, std::function<void()> closed = {},
                         std::function<void(MapFormat)> saveMap = {});
    ~TrackWindow();
    TrackWindow(const TrackWindow&) = delete;
    TrackWindow& operator=(const TrackWindow&) = delete;

    // Moves the window beside its owner where that is now, keeping its size as far as the
    // screen has room.
    void placeBesideOwner();
    // Draws the log `name` with `lines` at `dZ` and shows the window.
    void showLog(const std::string& name, std::shared_ptr<const LineBuffer> lines, float dZ);
    // Draws the same log at another dZ; nothing to do when it is the one drawn.
    void setDz(float dZ);
    // Forgets the log: the window shows nothing until the next one.
    void clear();
    // Forgets the log and shows `text` about the log `name` instead of its picture.
    void showText(const std::string& name, const std::string& text);

    HWND handle() const noexcept { return window_; }
    // Whether the picture asked for is being made on the worker thread.
    bool drawing() const noexcept { return requests_.drawing(); }
    TrackView& view() noexcept { return view_; }
    // The picture shown; none while there is no log, or its picture is not made yet.
    const PreparedPicture* picture() const noexcept { return view_.picture(); }
    float dZ() const noexcept { return requests_.dZ(); }

private:
    void follow(TrackPictureRequests::Next next);
    void takePicture();
    // The picture, or where it could not be made the reason in its place; the log stays, so
    // that another dZ tries again.
    void showPicture(PictureHandle picture);
    // The context menu at `at` (screen coordinates); the format chosen goes to saveMap_.
    void showContextMenu(POINT at);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::function<void()> closed_;
    std::function<void(MapFormat)> saveMap_;
    TrackView view_;
    TrackPictureRequests requests_; // last: its worker stops before the rest goes
};

} // namespace flugweg::win32
