/*
 * Turns a mixed list of files and folders into one flat list of logs, searching folders through
 * the platform layer and checking single files directly, while the view is told of a search only
 * if one runs.
 */
#include "form/handed_in_logs.h"

#include "form/form_view.h"
#include "platform/directory.h"
#include "platform/file_search.h"
#include "platform/file_status.h"
#include "platform/paths.h"

#include <unordered_set>

namespace flugweg {

HandedInLogs collectHandedInLogs(std::span<const std::string> paths, std::string_view mask,
                                 std::string_view currentFolder, FormView& view) {
    HandedInLogs handed;
    std::unordered_set<std::string> seen;
    // Both branches below add logs through this, so a file handed in together with its folder is
    // listed once, provided both give the same bytes for its path.
    const auto take = [&](const std::string& log) {
        if (seen.insert(log).second) {
            handed.logs.push_back(log);
        }
    };
    bool searching = false;
    for (const std::string& given : paths) {
        // An empty path stays empty and ends as refused, instead of being joined to the current
        // folder.
        const std::string path = given.empty() || platform::isAbsolutePath(given)
                                     ? given
                                     : platform::joinPath(currentFolder, given);
        if (!path.empty() && platform::isFolder(path)) {
            // Several folders count as one search: the first one starts it, and it ends after the
            // last path.
            if (!searching) {
                view.searchStarted();
                searching = true;
            }
            platform::searchFiles(platform::withTrailingSeparator(path), mask, take,
                                  [&view] { view.searchProgressed(); });
        } else if (!path.empty() && platform::isOrdinaryFile(path) &&
                   platform::matchesMask(platform::fileNameOf(path), mask)) {
            take(path);
        } else {
            handed.refused = true;
        }
    }
    if (searching) {
        view.searchEnded();
    }
    return handed;
}

} // namespace flugweg
