/*
 * Builds the rows of a folder tree around one folder and moves the process's current folder along
 * with it. A move goes through normalFolder, platform::setCurrentFolder and targetFolderEntries,
 * then hands the view the path, the rows and the current row together. folder_ and rows_ are
 * replaced only after the system has accepted the new folder, so a refused move leaves both as
 * they were.
 */
#include "form/target_folder.h"

#include "form/form_view.h"
#include "platform/current_folder.h"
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
        // At a root the parent may be empty or the same path again; without the second test the
        // climb would not end there.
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
    // The loop above left `level` at the number of open rows: after three of them, at levels 0 to
    // 2, the subfolders get 3. A folder that cannot be listed just gets no subfolder rows.
    for (const platform::DirectoryEntry& entry : platform::listDirectory(folder).value_or({})) {
        if (entry.folder && !entry.hidden && !entry.system) {
            entries.push_back({platform::joinPath(folder, entry.name), entry.name, level, false});
        }
    }
    return entries;
}

std::size_t currentTargetFolderRow(const std::vector<TargetFolderEntry>& entries) {
    std::size_t current = 0;
    while (current + 1 < entries.size() && entries[current + 1].open) {
        ++current;
    }
    return current;
}

TargetFolderChooser::TargetFolderChooser(FormView& view) : view_(view) {}

void TargetFolderChooser::start() {
    folder_ = normalFolder(platform::currentFolder().value_or(""));
    rows_ = targetFolderEntries(folder_);
    view_.showTargetFolder(folder_, rows_, currentTargetFolderRow(rows_));
}

bool TargetFolderChooser::moveTo(const std::string& folder) {
    // This copy matters to rowOpened, which passes a path inside rows_: that string is gone once
    // rows_ is replaced below.
    const std::string target = normalFolder(folder);
    if (target.empty() || !platform::setCurrentFolder(target)) {
        return false;
    }
    folder_ = target;
    rows_ = targetFolderEntries(folder_);
    view_.showTargetFolder(folder_, rows_, currentTargetFolderRow(rows_));
    return true;
}

void TargetFolderChooser::rowOpened(std::size_t row) {
    if (row >= rows_.size() || !moveTo(rows_[row].path)) {
        view_.showRefusal();
    }
}

} // namespace flugweg
