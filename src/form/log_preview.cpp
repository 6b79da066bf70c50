#include "form/log_preview.h"

#include "form/file_problem_text.h"
#include "platform/file_io.h"

namespace flugweg {

bool LogPreview::showEntry(const std::string& path) {
    platform::Result<LineBuffer> lines = platform::readLogLines(path);
    if (!lines) { // a log too large to hold is one the preview cannot take either
        return unreadable(path, reasonText(lines.error()));
    }
    lines_ = std::move(*lines);
    entry_ = path;
    unreadable_.reset();
    view_.showPreview(lines_);
    return true;
}

bool LogPreview::unreadable(const std::string& path, std::string reason) {
    unreadable_ = path;
    unreadableReason_ = std::move(reason);
    view_.errorMessage("File Input error.");
    return false;
}

void LogPreview::showLines(LineBuffer lines) {
    lines_ = std::move(lines);
    entry_.reset();
    view_.showPreview(lines_);
}

} // namespace flugweg
