#pragma once

#include "form/form_view.h"

#include <optional>
#include <string>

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
    void closed() noexcept {
        open_ = false;
        shown_.reset();
    }
    bool open() const noexcept { return open_; }
    // The log whose picture the track window shows, and at which dZ; nothing while it shows none.
    const std::optional<std::string>& shownLog() const noexcept { return shown_; }
    float shownDz() const noexcept { return shownDz_; }

    // Pictures the previewed log again, or nothing when it is not the first selected entry's.
    void refresh(float dZ);
    // A new committed dZ.
    void followDz(float dZ);

private:
    FormView& view_;
    const FileList& files_;
    const LogPreview& preview_;
    bool open_ = false;
    std::optional<std::string> shown_;
    float shownDz_ = 0;
};

} // namespace flugweg
