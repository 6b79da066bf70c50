/*
 * Decides where a picture is made: showLog and setDz store what is wanted, request picks the
 * thread, and take or clear ends the wait.
 */
#include "picture/track_picture_requests.h"

#include <utility>

namespace flugweg {

TrackPictureRequests::Next TrackPictureRequests::showLog(std::shared_ptr<const LineBuffer> lines,
                                                         float dZ) {
    lines_ = std::move(lines);
    dZ_ = dZ;
    return request();
}

TrackPictureRequests::Next TrackPictureRequests::setDz(float dZ) {
    // Without a log the new dZ is not stored either, so dZ() keeps its old value.
    if (lines_ == nullptr || dZ == dZ_) {
        return Next::Nothing;
    }
    dZ_ = dZ;
    return request();
}

TrackPictureRequests::Next TrackPictureRequests::request() {
    if (lines_ == nullptr) {
        return Next::Nothing;
    }
    if (lines_->size() >= PictureWorker::backgroundLines) {
        worker_.request(lines_, dZ_);
        drawing_ = true;
        return Next::Wait;
    }
    worker_.cancel(); // a picture of another dZ still being made is not wanted any more
    drawing_ = false;
    return Next::MakeNow;
}

std::optional<PictureHandle> TrackPictureRequests::take() {
    std::optional<PictureHandle> picture = worker_.take();
    // An empty answer leaves drawing_ as it was: the picture may still be on its way.
    if (picture) {
        drawing_ = false;
    }
    return picture;
}

void TrackPictureRequests::clear() {
    worker_.cancel();
    drawing_ = false;
    lines_.reset();
}

} // namespace flugweg
