/*
 * Loads an overlay template from a file's leading bytes; an unreadable file is an error, while
 * bytes that fromBytes rejects still give success with the template left empty.
 */
#include "platform/overlay_template_file.h"

#include "platform/file_io.h"

#include <vector>

namespace flugweg::platform {

Result<TemplateFileRead> readOverlayTemplate(const std::string& path) {
    const Result<std::vector<std::uint8_t>> bytes = readFilePrefix(path, OverlayTemplate::size);
    if (!bytes) {
        return bytes.error();
    }
    TemplateFileRead result;
    result.bytesRead = bytes->size();
    OverlayTemplate read;
    if (OverlayTemplate::fromBytes(*bytes, read)) {
        result.overlayTemplate = read;
    }
    return result;
}

} // namespace flugweg::platform
