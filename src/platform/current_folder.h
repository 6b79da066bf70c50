#pragma once

#include <string>

namespace flugweg::platform {

// The process's current folder, with a separator at its end.
std::string currentFolder();

// Makes `folder` the process's current folder; on failure returns false and sets `reason`.
bool setCurrentFolder(const std::string& folder, std::string& reason);

} // namespace flugweg::platform
