#include "cli/output_namer.h"

#include "conversion/output_name.h"
#include "platform/file_status.h"
#include "platform/paths.h"

namespace flugweg::cli {

OutputNamer::OutputNamer(std::string folder, bool replaceExisting)
    : folder_(std::move(folder)), replaceExisting_(replaceExisting) {}

bool OutputNamer::isTaken(const std::string& path) const {
    return claimed_.contains(lowerAsciiLetters(path)) ||
           (!replaceExisting_ && platform::pathExists(path));
}

std::string OutputNamer::claim(std::string_view name) {
    const std::string key = lowerAsciiLetters(platform::joinPath(folder_, name));
    unsigned& next = nextNumber_.try_emplace(key, 1).first->second;
    for (;; ++next) {
        std::string path = platform::joinPath(folder_, numberedOverlayName(name, next));
        if (!isTaken(path)) {
            claimed_.insert(lowerAsciiLetters(path));
            ++next;
            return path;
        }
    }
}

void OutputNamer::release(const std::string& path) {
    claimed_.erase(lowerAsciiLetters(path));
    // Its number is free again: the next claim of any name starts from the bottom.
    nextNumber_.clear();
}

} // namespace flugweg::cli
