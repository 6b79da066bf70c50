#include "form/log_preview.h"

#include "platform/file_io.h"


namespace flugweg {

bool LogPreview::showEntry(const std::string& path) {
    // A log too large to hold is one the preview cannot take either.
    platform::Result<LineBuffer> lines = platform::readLogLines(path);
    if (!lines) {
        view_.errorMessage("File Input error.");
        return false;
    }
    lines_ = std::move(*lines);
    entry_ = path;
    view_.showPreview(lines_);
    return true;
}

void LogPreview::showLines(LineBuffer lines) {
    lines_ = std::move(lines);
    entry_.reset();
    view_.showPreview(lines_);
}

} // namespace flugweg
