#pragma once

#include <string>
#include <vector>

namespace flugweg {

// One row of the target folder chooser.
struct TargetFolderEntry {
    std::string path;
    std::string text;  // the root's whole path, else the folder's own name
    int level = 0;     // indentation steps
    bool open = false; // an ancestor or the folder itself (open folder image), else a subfolder
};

// A folder path without separators at its end, except where that would leave no root: "/" and
// "C:\" keep theirs.
std::string normalFolder(std::string folder);

// What the chooser shows for `folder` (a normal folder): its ancestors from the root down and
// the folder itself, each one level deeper, then its visible subfolders one level below it.
std::vector<TargetFolderEntry> targetFolderEntries(const std::string& folder);

} // namespace flugweg
