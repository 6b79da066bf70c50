/*
 * Chooses what the track window displays for the first selected file: its picture, a note that it
 * is being read, or why it is unreadable. show() only opens the window, so a refresh() has to
 * follow to fill it. shown_ is set only together with a picture and cleared whenever a text
 * replaces it.
 */
#include "form/track_preview.h"

#include "form/file_list.h"
#include "form/log_preview.h"

#include <string>

namespace flugweg {

void TrackPreview::show() {
    view_.showTrackWindow();
    open_ = true;
}

void TrackPreview::refresh(float dZ) {
    if (!open_) {
        return;
    }
    const std::optional<std::size_t> position = files_.firstSelected();
    if (!position) {
        return;
    }
    // When the preview is about another entry, none of the branches applies and the window keeps
    // its content.
    const std::string& path = files_.path(*position);
    if (preview_.entry() == path && preview_.complete()) {
        view_.showTrackPicture(path, preview_.sharedLines(), dZ);
        shown_ = path;
        shownDz_ = dZ;
    } else if (preview_.entry() == path) {
        shown_.reset();
        view_.showTrackPictureText(path, "Die Datei wird gelesen ...");
    } else if (preview_.unreadableEntry() == path) {
        shown_.reset();
        view_.showTrackPictureText(path, "Diese Datei kann nicht gelesen werden:\n" +
                                             preview_.unreadableReason());
    }
}

void TrackPreview::followDz(float dZ) {
    if (open_) {
        view_.setTrackPictureDz(dZ);
        shownDz_ = dZ;
    }
}

} // namespace flugweg
