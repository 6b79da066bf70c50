#pragma once

#include <string_view>

namespace flugweg {

struct CommandContext;

// TemplatePath until a template has been loaded.
inline constexpr std::string_view templatePlaceholder = "Standard";

// Makes sure a template is loaded: the first time in a run it asks for the template file, takes
// its first 185 bytes and moves the target folder and drive to the template's. A file that is
// too short or cannot be read is reported with its path. True when a template is loaded.
bool loadTemplate(CommandContext& context);

} // namespace flugweg
