#include "platform/overlay_template_file.h"

#include "platform/file_io.h"

#include <vector>

namespace flugweg::platform {

TemplateFileRead readOverlayTemplate(const std::string& path) {
    TemplateFileRead result;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readFilePrefix(path, OverlayTemplate::size);
    } catch (const FileError& error) {
        result.unreadable = error.reason();
        return result;
    }
    result.bytesRead = bytes.size();
    OverlayTemplate read;
    if (OverlayTemplate::fromBytes(bytes, read)) {
        result.overlayTemplate = read;
    }
    return result;
}

} // namespace flugweg::platform
