#include "platform/file_search.h"

#include "platform/directory.h"
#include "platform/file_status.h"
#include "platform/paths.h"

#include <set>

namespace flugweg::platform {

namespace {

struct Search {
    std::string_view mask;
    const std::function<void(const std::string&)>& found;
    const std::function<void()>& visiting;
    const std::function<void(const PlatformError&)>& unreadable;
    // The folders searched so far: links may lead to one of them again, or in a loop.
    std::set<FileIdentity> searched;

    // `path` holds the folder with its separator; it is extended in place and restored, so a
    // deep tree costs no copy per level.
    void visit(std::string& path, bool throughLink) {
        if (const auto identity = fileIdentity(path)) {
            if (!searched.insert(*identity).second) {
                return;
            }
        } else if (throughLink) {
            return; // a link whose folder cannot be told apart from the others might loop
        }
        if (visiting) {
            visiting();
        }
        const Result<std::vector<DirectoryEntry>> listed = listDirectory(path);
        if (!listed) {
            if (unreadable) {
                unreadable(listed.error());
            }
            return;
        }
        const std::vector<DirectoryEntry>& entries = *listed;
        const std::size_t length = path.size();
        for (const DirectoryEntry& entry : entries) {
            if (!entry.folder && !entry.system && matchesMask(entry.name, mask)) {
                path += entry.name;
                found(path);
                path.resize(length);
            }
        }
        for (const DirectoryEntry& entry : entries) {
            if (entry.folder && !entry.hidden && !entry.system && entry.name[0] != '.') {
                path += entry.name;
                path += pathSeparator;
                visit(path, entry.link);
                path.resize(length);
            }
        }
    }
};

} // namespace

void searchFiles(std::string_view folder, std::string_view mask,
                 const std::function<void(const std::string& path)>& found,
                 const std::function<void()>& visiting,
                 const std::function<void(const PlatformError& error)>& unreadable) {
    std::string path = withTrailingSeparator(folder);
    Search search{mask, found, visiting, unreadable, {}};
    search.visit(path, false);
}

} // namespace flugweg::platform
