#pragma once

#include "conversion/overlay_template.h"
#include "platform/result.h"

#include <cstddef>
#include <optional>
#include <string>

namespace flugweg::platform {

// What a readable template file held: the template, or nothing when it is too short for one.
struct TemplateFileRead {
    std::optional<OverlayTemplate> overlayTemplate;
    // How many leading bytes were read (fewer than OverlayTemplate::size: no template).
    std::size_t bytesRead = 0;
};

// Reads the leading bytes of a template overlay file, or fails when the file cannot be read.
// The one reader of templates, for the window and for flugweg-convert.
Result<TemplateFileRead> readOverlayTemplate(const std::string& path);

} // namespace flugweg::platform
