#pragma once

#include "platform/platform_error.h"

#include <functional>
#include <string>
#include <string_view>

namespace flugweg::platform {

// Calls `found` with the full path of every file in `folder` and its subfolders whose name
// matches `mask`: a folder's own files first (hidden files included, system entries not), then
// its subfolders depth first, each folder in name order. Hidden folders, system entries and
// folders whose name begins with "." are not entered. Links to folders are followed as folders,
// but a folder is searched only where it is first reached, so a loop of links ends and a folder
// linked from two places is listed once. `visiting` (when given) is called before each folder
// is read, so that a caller can keep its window alive.
// A folder that cannot be read is passed over; `unreadable` (when given) hears of it, with the
// folder as the error's path.
void searchFiles(std::string_view folder, std::string_view mask,
                 const std::function<void(const std::string& path)>& found,
                 const std::function<void()>& visiting = {},
                 const std::function<void(const PlatformError& error)>& unreadable = {});

} // namespace flugweg::platform
