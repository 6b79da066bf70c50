#include "form/target_folder.h"

#include "platform/directory.h"
#include "platform/paths.h"

namespace flugweg {

std::string normalFolder(std::string folder) {
    while (folder.size() > 1 && platform::isPathSeparator(folder.back()) &&
           folder[folder.size() - 2] != ':') {
        folder.pop_back();
    }
    return folder;
}

std::vector<TargetFolderEntry> targetFolderEntries(const std::string& folder) {
    std::vector<std::string> chain{folder};
    for (;;) {
        const std::string parent = normalFolder(platform::parentFolder(chain.back()));
        if (parent.empty() || parent == chain.back()) {
            break;
        }
        chain.push_back(parent);
    }
    std::vector<TargetFolderEntry> entries;
    int level = 0;
    for (auto path = chain.rbegin(); path != chain.rend(); ++path, ++level) {
        std::string text = level == 0 ? *path : std::string(platform::fileNameOf(*path));
        entries.push_back({*path, std::move(text), level, true});
    }
    for (const platform::DirectoryEntry& entry : platform::listDirectory(folder).value_or({})) {
        if (entry.folder && !entry.hidden && !entry.system) {
            entries.push_back({platform::joinPath(folder, entry.name), entry.name, level, false});
        }
    }
    return entries;
}

} // namespace flugweg
