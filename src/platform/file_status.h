#pragma once

#include <string>

namespace flugweg::platform {

// Whether the path names a folder, following links.
bool isFolder(const std::string& path);

// Whether anything at all is there under that name: a file, a folder, even a broken link.
bool pathExists(const std::string& path);

} // namespace flugweg::platform
