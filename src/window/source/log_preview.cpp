#include "window/source/log_preview.h"

#include "platform/file_io.h"
#include "window/source/log_lines_model.h"

#include <new>
#include <stdexcept>

namespace flugweg {

bool loadPreview(LogLinesModel& preview, const std::string& path) {
    LineBuffer lines;
    try {
        lines = platform::readLogLines(path);
    } catch (const platform::FileError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false; // a log too large to hold is one the preview cannot take
    } catch (const std::length_error&) {
        return false;
    }
    preview.setLines(std::move(lines));
    return true;
}

} // namespace flugweg
