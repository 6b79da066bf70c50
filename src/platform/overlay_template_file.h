#pragma once

#include "conversion/overlay_template.h"

#include <cstddef>
#include <optional>
#include <string>

namespace flugweg::platform {

// What reading a template file gave: the template, or why there is none.
struct TemplateFileRead {
    std::optional<OverlayTemplate> overlayTemplate;
    // When the file could not be read: the system's reason; empty otherwise.
    std::string unreadable;
    // How many leading bytes were read (fewer than OverlayTemplate::size: no template).
    std::size_t bytesRead = 0;
};

// Reads the leading bytes of a template overlay file. The one reader of templates, for the
// window and for flugweg-convert.
TemplateFileRead readOverlayTemplate(const std::string& path);

} // namespace flugweg::platform
