#pragma once

// PictureWorker: the thread that made it (`ready`: on the worker thread); handles are read-only.

#include "conversion/line_buffer.h"
#include "picture/prepared_picture.h"
#include "platform/latest_job_worker.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace flugweg {

// A made picture; null when the log cannot be pictured (too large to hold its steps).
using PictureHandle = std::shared_ptr<const PreparedPicture>;

// The picture a track window shows of `lines` at `dZ` (see windowPicture), with a template of its
// own, so that looking never moves the KindByte a conversion starts with.
PictureHandle makePreparedPicture(const LineBuffer& lines, float dZ);

// Makes track pictures on a thread of its own, so that the window that asks keeps answering
// while a long log is pictured; only the picture asked for last is handed out.
class PictureWorker {
public:
    // A log of this many lines or more is pictured here, so that the windows keep answering
    // while it is made (two million fixes take a second or more); a shorter one takes
    // milliseconds and is drawn at once.
    static constexpr std::size_t backgroundLines = 100'000;

    // `ready` runs on the worker's thread when the picture asked for last is made: a front end
    // wakes its window's thread from it, which then takes the picture.
    explicit PictureWorker(std::function<void()> ready) : worker_(std::move(ready)) {}

    // Asks for the picture of `lines` at `dZ`; the worker shares the lines until it is made.
    void request(std::shared_ptr<const LineBuffer> lines, float dZ) {
        worker_.start([lines = std::move(lines), dZ] { return makePreparedPicture(*lines, dZ); });
    }
    // Drops what was asked for, and a picture not yet taken.
    void cancel() { worker_.cancel(); }
    // The picture asked for last once it is made, handed out once.
    std::optional<PictureHandle> take() { return worker_.take(); }
    // The picture asked for last is being made.
    bool busy() const { return worker_.busy(); }

private:
    platform::LatestJobWorker<PictureHandle> worker_;
};

} // namespace flugweg
