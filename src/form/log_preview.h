#pragma once

#include "conversion/line_buffer.h"
#include "form/form_view.h"

#include <optional>
#include <string>

namespace flugweg {

// The preview list: the lines of the log loaded last, and which file list entry they belong to.
// The same buffer is what a conversion reads, so a log is held once however long it is.
class LogPreview {
public:
    explicit LogPreview(FormView& view) : view_(view) {}

    const LineBuffer& lines() const noexcept { return lines_; }
    // The path of the entry whose log the preview shows; nothing when its lines came otherwise.
    const std::optional<std::string>& entry() const noexcept { return entry_; }

    // The path of the entry whose log could not be read at the last try, with why (in German, for
    // the window); nothing when the last entry tried was read.
    const std::optional<std::string>& unreadableEntry() const noexcept { return unreadable_; }
    const std::string& unreadableReason() const noexcept { return unreadableReason_; }

    // Loads the log of a file list entry, opened by its path as listed (file systems that tell
    // case apart would not find a lowered form). A file that cannot be read is reported with
    // "File Input error." and leaves the preview as it was; false then.
    bool showEntry(const std::string& path);
    // Shows lines that a conversion read; they belong to no previewed entry.
    void showLines(LineBuffer lines);

private:
    bool unreadable(const std::string& path, std::string reason);

    FormView& view_;
    LineBuffer lines_;
    std::optional<std::string> entry_;
    std::optional<std::string> unreadable_;
    std::string unreadableReason_;
};

} // namespace flugweg
