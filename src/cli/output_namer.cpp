#include "cli/output_namer.h"

#include "conversion/output_name.h"
#include "platform/file_status.h"
#include "platform/paths.h"

namespace flugweg::cli {

namespace {

constexpr std::string_view overlayExtension = ".ovl";

} // namespace

std::string overlayNameFor(const LineBuffer& lines, std::string_view logPath) {
    if (!flightDateText(lines).empty()) {
        return proposedOverlayName(lines);
    }
    std::string_view name = platform::fileNameOf(logPath);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return std::string(name) + std::string(overlayExtension);
}

OutputNamer::OutputNamer(std::string folder, bool replaceExisting)
    : folder_(std::move(folder)), replaceExisting_(replaceExisting) {}

bool OutputNamer::isTaken(const std::string& path) const {
    return claimed_.contains(lowerAsciiLetters(path)) ||
           (!replaceExisting_ && platform::pathExists(path));
}

std::string OutputNamer::claim(std::string_view name) {
    std::string_view stem = name;
    if (stem.ends_with(overlayExtension)) {
        stem.remove_suffix(overlayExtension.size());
    }
    std::string path = platform::joinPath(folder_, name);
    for (unsigned number = 2; isTaken(path); ++number) {
        std::string numbered(stem);
        numbered += '-';
        numbered += std::to_string(number);
        numbered += overlayExtension;
        path = platform::joinPath(folder_, numbered);
    }
    claimed_.insert(lowerAsciiLetters(path));
    return path;
}

void OutputNamer::release(const std::string& path) {
    claimed_.erase(lowerAsciiLetters(path));
}

} // namespace flugweg::cli
