#pragma once

// The window's thread only (`announce`: the worker thread); pictures come shared, read-only.

#include "conversion/line_buffer.h"
#include "picture/picture_worker.h"

#include <functional>
#include <memory>
#include <optional>

namespace flugweg {

// What a track window pictures, and where the picture is made: a log's shared lines at a dZ; a
// short log at once on the window's thread, a long one (PictureWorker::backgroundLines lines or
// more) on the worker, so that the windows keep answering. A front end draws what it is handed
// and shows the busy cursor while a picture is awaited.
class TrackPictureRequests {
public:
    // What the window does next.
    enum class Next {
        Nothing, // the picture shown stays
        Wait,    // the picture is made beside the window: take() it when announced
        MakeNow, // makeNow() makes it on this thread
    };

    // `announce` runs on the worker's thread when a picture made there is ready: the front end
    // posts itself a message and, on the window's thread, calls take().
    explicit TrackPictureRequests(std::function<void()> announce) : worker_(std::move(announce)) {}

    // A log to picture at `dZ`; the lines are shared while it is made.
    Next showLog(std::shared_ptr<const LineBuffer> lines, float dZ);
    // The same log at another dZ; nothing when there is no log or the dZ is the one asked for.
    Next setDz(float dZ);
    // The picture of the log at its dZ, made on this thread.
    PictureHandle makeNow() const { return makePreparedPicture(*lines_, dZ_); }
    // The picture made beside the window, once it is there; handed out once.
    std::optional<PictureHandle> take();
    // Forgets the log and drops the picture being made.
    void clear();

    float dZ() const noexcept { return dZ_; }
    // Whether the picture asked for is being made beside the window.
    bool drawing() const noexcept { return drawing_; }

private:
    Next request();

    std::shared_ptr<const LineBuffer> lines_;
    float dZ_ = 0;
    bool drawing_ = false;
    PictureWorker worker_; // last: stops before the lines go
};

} // namespace flugweg
