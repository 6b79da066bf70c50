#pragma once

#include "platform/result.h"

#include <string>

namespace flugweg::platform {

// The process's current folder, with a separator at its end. Fails when it has been removed, or
// a part of it cannot be read.
Result<std::string> currentFolder();

// Makes `folder` the process's current folder.
Result<void> setCurrentFolder(const std::string& folder);

} // namespace flugweg::platform
