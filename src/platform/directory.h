#pragma once

#include "platform/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace flugweg::platform {

struct DirectoryEntry {
    std::string name;
    bool folder = false;
    bool hidden = false; // Windows: the hidden attribute; elsewhere: the name begins with "."
    bool hiddenAttribute = false; // Windows: the hidden attribute; elsewhere there is none, so
                                  // always false (a folder tree shows dot folders there)
    bool system = false; // Windows: the system attribute or a volume label; elsewhere: neither a
                         // regular file nor a folder (devices, sockets, pipes, broken links)
    bool link = false;   // a symbolic link (Windows: a reparse point, such as a junction);
                         // `folder` tells what it points to
};

// The entries of a folder other than "." and "..", in name order as Windows file systems give
// it (ASCII letters compared as upper case, then byte by byte), or why the folder cannot be read.
Result<std::vector<DirectoryEntry>> listDirectory(std::string_view folder);

// Whether a name matches a search mask with the wildcards "*" and "?" ("?" one character, also
// one of several UTF-8 bytes), ASCII and Latin-1 letters compared without regard to case as
// Windows does; "*.*" matches every name, also one without a dot.
bool matchesMask(std::string_view name, std::string_view mask) noexcept;

// The order listDirectory gives names in.
bool nameOrderLess(std::string_view a, std::string_view b) noexcept;

} // namespace flugweg::platform
