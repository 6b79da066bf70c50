#pragma once

#include "conversion/line_buffer.h"
#include "form/form_dialogs.h"
#include "form/form_view.h"
#include "platform/latest_job_worker.h"
#include "platform/result.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace flugweg {

// The preview list: the lines of the log loaded last, and which file list entry they belong to.
// The same buffer is what a conversion reads and what the track picture is made of, so a log is
// held once however long it is.
//
// A long log shows its first lines at once, whatever its length; the rest is read on a thread
// beside the window and follows when the front end hands over that the reading ended
// (readingEnded). Until then lines() holds only the first lines, and complete() is false.
class LogPreview {
public:
    // The first lines shown at once: a whole log of most flights (a few hours at one fix a
    // second), and of a longer one tens of thousands of lines, more than a pilot scrolls through
    // before the rest is there; read in a few milliseconds on any system.
    static constexpr std::size_t firstLinesBytes = 2 * 1024 * 1024;

    LogPreview(FormView& view, FormDialogs& dialogs);

    const LineBuffer& lines() const noexcept { return *lines_; }
    // The same lines, to share with a picture made beside the window.
    const std::shared_ptr<const LineBuffer>& sharedLines() const noexcept { return lines_; }
    // Whether lines() are the whole log; false while the rest of a long one is being read.
    bool complete() const noexcept { return complete_; }
    // The path of the entry whose log the preview shows; nothing when its lines came otherwise.
    const std::optional<std::string>& entry() const noexcept { return entry_; }

    // The path of the entry whose log could not be read at the last try, with why (in German, for
    // the window); nothing when the last entry tried was read.
    const std::optional<std::string>& unreadableEntry() const noexcept { return unreadable_; }
    const std::string& unreadableReason() const noexcept { return unreadableReason_; }

    // Loads the log of a file list entry, opened by its path as listed (file systems that tell
    // case apart would not find a lowered form): its first lines at once, the rest of a long one
    // later. A file that cannot be read is reported with "File Input error." and leaves the
    // preview as it was; false then.
    bool showEntry(const std::string& path);
    // Shows lines that a conversion read; they belong to no previewed entry.
    void showLines(LineBuffer lines);
    // The reading of a long log's rest ended (the view's workEndedBeside): the whole log is shown,
    // or, when it cannot be read any more, reported as unreadable. False when nothing changed
    // (that reading was overtaken by another log).
    bool readingEnded();

private:
    bool unreadable(const std::string& path, std::string reason);

    FormView& view_;
    FormDialogs& dialogs_;
    std::shared_ptr<const LineBuffer> lines_;
    bool complete_ = true;
    std::optional<std::string> entry_;
    std::optional<std::string> unreadable_;
    std::string unreadableReason_;
    platform::LatestJobWorker<platform::Result<LineBuffer>> rest_; // last: stops first
};

} // namespace flugweg
