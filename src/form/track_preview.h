#pragma once

#include "form/form_view.h"

namespace flugweg {

class FileList;
class LogPreview;

// What the track picture beside the window is asked to show: the log of the first selected
// entry when the preview holds it whole, at the committed dZ; while the rest of it is being
// read, that it is; when that entry's log could not be read, why. It is asked only while it is
// open: from show() until the user closes it.
class TrackPreview {
public:
    TrackPreview(FormView& view, const FileList& files, const LogPreview& preview)
        : view_(view), files_(files), preview_(preview) {}

    // Shows the track window (raised when it is open already).
    void show();
    // The user closed the track window.
    void closed() noexcept { open_ = false; }
    bool open() const noexcept { return open_; }

    // Pictures the previewed log again, or nothing when it is not the first selected entry's.
    void refresh(float dZ);
    // A new committed dZ.
    void followDz(float dZ);

private:
    FormView& view_;
    const FileList& files_;
    const LogPreview& preview_;
    bool open_ = false;
};

} // namespace flugweg
