#include "platform/file_search.h"

#include "platform/directory.h"
#include "platform/paths.h"

namespace flugweg::platform {

namespace {

struct Search {
    std::string_view mask;
    const std::function<void(const std::string&)>& found;
    const std::function<void()>& visiting;
    const std::function<void(const std::string&, std::error_code)>& unreadable;

    // `path` holds the folder with its separator; it is extended in place and restored, so a
    // deep tree costs no copy per level.
    void visit(std::string& path) const {
        if (visiting) {
            visiting();
        }
        std::error_code error;
        const std::vector<DirectoryEntry> entries = listDirectory(path, error);
        if (error) {
            if (unreadable) {
                unreadable(path, error);
            }
            return;
        }
        const std::size_t length = path.size();
        for (const DirectoryEntry& entry : entries) {
            if (!entry.folder && !entry.system && matchesMask(entry.name, mask)) {
                path += entry.name;
                found(path);
                path.resize(length);
            }
        }
        for (const DirectoryEntry& entry : entries) {
            if (entry.folder && !entry.hidden && !entry.system && !entry.link &&
                entry.name[0] != '.') {
                path += entry.name;
                path += pathSeparator;
                visit(path);
                path.resize(length);
            }
        }
    }
};

} // namespace

void searchFiles(
    std::string_view folder, std::string_view mask,
    const std::function<void(const std::string& path)>& found,
    const std::function<void()>& visiting,
    const std::function<void(const std::string& folder, std::error_code error)>& unreadable) {
    std::string path = withTrailingSeparator(folder);
    const Search search{mask, found, visiting, unreadable};
    search.visit(path);
}

} // namespace flugweg::platform
