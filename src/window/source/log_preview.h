#pragma once

#include <string>

namespace flugweg {

class LogLinesModel;

// Loads the log at `path` into the preview, replacing its lines. The path is opened as given:
// file systems that tell case apart would not find a lowered form. Returns false when the file
// cannot be read; the preview then keeps the lines it had.
bool loadPreview(LogLinesModel& preview, const std::string& path);

} // namespace flugweg
