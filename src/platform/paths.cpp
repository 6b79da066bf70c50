#include "platform/paths.h"

namespace flugweg::platform {

bool isPathSeparator(char c) noexcept {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

namespace {

// Length of the root at the start of a path ("/", "C:\", "C:"), 0 when the path is relative.
std::size_t rootLength(std::string_view path) noexcept {
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && isPathSeparator(path[2]) ? 3 : 2;
    }
#endif
    return !path.empty() && isPathSeparator(path[0]) ? 1 : 0;
}

// The position after the last separator (or drive colon), 0 when there is none.
std::size_t lastComponentStart(std::string_view path) noexcept {
    std::size_t i = path.size();
    while (i > 0 && !isPathSeparator(path[i - 1])) {
#ifdef _WIN32
        if (path[i - 1] == ':') {
            break;
        }
#endif
        --i;
    }
    return i;
}

} // namespace

std::string withTrailingSeparator(std::string_view folder) {
    if (folder.empty()) {
        return {};
    }
    std::size_t end = folder.size();
    while (end > 0 && isPathSeparator(folder[end - 1])) {
        --end;
    }
    std::string result(folder.substr(0, end));
    result += pathSeparator;
    return result;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string result;
    result.reserve(folder.size() + 1 + name.size());
    result += folder;
    if (!folder.empty() && !isPathSeparator(folder.back())) {
        result += pathSeparator;
    }
    result += name;
    return result;
}

std::string parentFolder(std::string_view path) {
    const std::size_t root = rootLength(path);
    // A trailing separator does not make an empty last component: "/a/b/" is inside "/a".
    std::size_t end = path.size();
    while (end > root && isPathSeparator(path[end - 1])) {
        --end;
    }
    std::size_t cut = lastComponentStart(path.substr(0, end));
    if (cut <= root) {
        return std::string(path.substr(0, root));
    }
    while (cut > root && isPathSeparator(path[cut - 1])) {
        --cut;
    }
    return std::string(path.substr(0, cut));
}

bool isAbsolutePath(std::string_view path) noexcept {
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && isPathSeparator(path[2]); // "C:x" is relative to C:'s folder
    }
#endif
    return rootLength(path) > 0;
}

std::string_view fileNameOf(std::string_view path) noexcept {
    return path.substr(lastComponentStart(path));
}

} // namespace flugweg::platform
