/*
 * Finds output paths that are free and remembers what it gave out. `claim` tries numbers upward
 * from the one stored for the name until the path for each requested extension passes `isTaken`,
 * then reserves them together; `release` undoes one reservation. Paths are lowered both when they
 * enter `claimed_` and when they are looked up or erased, and the two must stay alike.
 */
#include "cli/output_namer.h"

#include "conversion/output_name.h"
#include "platform/file_status.h"
#include "platform/paths.h"

namespace flugweg::cli {

namespace {

constexpr std::string_view overlayExtension = ".ovl";

} // namespace

OutputNamer::OutputNamer(std::string folder, bool replaceExisting)
    : folder_(std::move(folder)), replaceExisting_(replaceExisting) {}

bool OutputNamer::isTaken(const std::string& path) const {
    // A path claimed in this run stays taken even when existing files are replaced, so two logs of
    // one day do not overwrite each other.
    return claimed_.contains(lowerAsciiLetters(path)) ||
           (!replaceExisting_ && platform::pathExists(path));
}

std::string OutputNamer::claim(std::string_view name) {
    return claim(name, {overlayExtension}).front();
}

std::vector<std::string> OutputNamer::claim(std::string_view name,
                                            const std::vector<std::string_view>& extensions) {
    const std::string key = lowerAsciiLetters(platform::joinPath(folder_, name));
    unsigned& next = nextNumber_.try_emplace(key, 1).first->second;
    std::vector<std::string> paths;
    for (;; ++next) {
        // The overlay's numbered name, each format's extension in place of its ".ovl".
        std::string candidate = numberedOverlayName(name, next);
        // Cuts the four characters of ".ovl", so the numbered name has to end in it.
        candidate.resize(candidate.size() - overlayExtension.size());
        const std::string base = platform::joinPath(folder_, candidate);
        paths.clear();
        bool free = true;
        for (const std::string_view extension : extensions) {
            paths.push_back(base + std::string(extension));
            free = free && !isTaken(paths.back());
        }
        if (free) {
            for (const std::string& path : paths) {
                claimed_.insert(lowerAsciiLetters(path));
            }
            ++next;
            return paths;
        }
    }
}

void OutputNamer::release(const std::string& path) {
    claimed_.erase(lowerAsciiLetters(path));
    // Its number is free again: the next claim of any name starts from the bottom.
    nextNumber_.clear();
}

} // namespace flugweg::cli
