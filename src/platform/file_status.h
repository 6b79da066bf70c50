#pragma once

#include "platform/result.h"

#include <compare>
#include <cstdint>
#include <string>

namespace flugweg::platform {

// Whether the path names a folder, following links.
bool isFolder(const std::string& path);

// Whether the path names an ordinary file, following links: no folder, device, pipe or socket
// (on Windows: no folder, device or system file).
bool isOrdinaryFile(const std::string& path);

// Whether anything at all is there under that name: a file, a folder, even a broken link.
bool pathExists(const std::string& path);

// What tells a file or folder apart from every other, whatever name or link it is reached by:
// device and inode, or on Windows the volume's serial number and the file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of what the path names, following links, or why it cannot be looked at.
Result<FileIdentity> fileIdentity(const std::string& path);

} // namespace flugweg::platform
