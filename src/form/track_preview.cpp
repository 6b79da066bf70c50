#include "form/track_preview.h"

#include "form/file_list.h"
#include "form/log_preview.h"

namespace flugweg {

void TrackPreview::refresh(float dZ) {
    if (!view_.trackPictureOpen()) {
        return;
    }
    const std::optional<std::size_t> position = files_.firstSelected();
    if (position && preview_.entry() == files_.path(*position)) {
        view_.showTrackPicture(*preview_.entry(), preview_.lines(), dZ);
    } else {
        view_.clearTrackPicture(); // the entry could not be read
    }
}

void TrackPreview::followDz(float dZ) {
    if (view_.trackPictureOpen()) {
        view_.setTrackPictureDz(dZ);
    }
}

} // namespace flugweg
