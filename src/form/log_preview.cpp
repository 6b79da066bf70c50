#include "form/log_preview.h"

#include "platform/file_io.h"

#include <new>
#include <stdexcept>

namespace flugweg {

bool LogPreview::showEntry(const std::string& path) {
    LineBuffer lines;
    try {
        lines = platform::readLogLines(path);
    } catch (const platform::FileError&) {
        view_.errorMessage("File Input error.");
        return false;
    } catch (const std::bad_alloc&) { // a log too large to hold is one the preview cannot take
        view_.errorMessage("File Input error.");
        return false;
    } catch (const std::length_error&) {
        view_.errorMessage("File Input error.");
        return false;
    }
    lines_ = std::move(lines);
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
