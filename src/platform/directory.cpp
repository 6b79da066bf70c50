#include "platform/directory.h"

#include <algorithm>

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace flugweg::platform {

namespace {

constexpr unsigned char upperAscii(unsigned char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// One character of a name or a mask: a UTF-8 sequence, or else a single byte, which then
// stands for itself only (a Latin-1 name is not UTF-8).
struct NameChar {
    char32_t code;
    std::size_t length;
};

NameChar nextChar(std::string_view text, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC2   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 1;
    const NameChar byte{static_cast<char32_t>(lead < 0x80 ? lead : 0x110000 + lead), 1};
    if (length == 1 || text.size() - at < length) {
        return byte;
    }
    char32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return byte;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

// Case folded as Windows compares names, for ASCII and the letters of Latin-1 (the umlauts).
constexpr char32_t foldCase(char32_t c) noexcept {
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 'A';
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return c - 0x20;
    }
    return c;
}

template <typename Char> bool isDotOrDotDot(const Char* name) noexcept {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

bool nameOrderLess(std::string_view a, std::string_view b) noexcept {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = upperAscii(static_cast<unsigned char>(a[i]));
        const auto cb = upperAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Equal but for case: a fixed order all the same, so a listing never depends on chance.
    return a < b;
}

bool matchesMask(std::string_view name, std::string_view mask) noexcept {
    if (mask == "*.*") {
        return true;
    }
    // Greedy matching with one backtrack point: the last "*" seen absorbs one more character
    // whenever the rest fails. Linear in practice, quadratic at worst, never exponential.
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        const NameChar c = nextChar(name, n);
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
            continue;
        }
        if (m < mask.size()) {
            const NameChar wanted = nextChar(mask, m);
            if (wanted.code == '?' || foldCase(wanted.code) == foldCase(c.code)) {
                m += wanted.length;
                n += c.length;
                continue;
            }
        }
        if (starMask == std::string_view::npos) {
            return false;
        }
        m = starMask + 1;
        starName += nextChar(name, starName).length;
        n = starName;
    }
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

#ifdef _WIN32

Result<std::vector<DirectoryEntry>> listDirectory(std::string_view folder) {
    std::vector<DirectoryEntry> entries;
    std::string pattern(folder);
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/' &&
        pattern.back() != ':') {
        pattern += '\\';
    }
    pattern += '*';
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(toWide(pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // An empty drive root reports that nothing matched: that is an empty folder.
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_NO_MORE_FILES) {
            return windowsError(code, std::string(folder));
        }
        return entries;
    }
    do {
        if (isDotOrDotDot(data.cFileName)) {
            continue;
        }
        const DWORD attributes = data.dwFileAttributes;
        DirectoryEntry entry;
        entry.name = toUtf8(data.cFileName);
        entry.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        entry.hiddenAttribute = entry.hidden;
        entry.system = (attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE)) != 0;
        entry.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(find, &data));
    const DWORD code = GetLastError();
    FindClose(find);
    if (code != ERROR_NO_MORE_FILES) {
        return windowsError(code, std::string(folder));
    }
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return nameOrderLess(a.name, b.name);
    });
    return entries;
}

#else

namespace {

// Fills in what a link points to, or what an entry of unknown type is, from stat().
void classifyByStat(int folderHandle, const char* name, bool followLinks, DirectoryEntry& entry) {
    struct stat info;
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (fstatat(folderHandle, name, &info, flags) != 0) {
        entry.system = true; // a broken link, or an entry gone since readdir
        return;
    }
    if (S_ISLNK(info.st_mode)) {
        entry.link = true;
        classifyByStat(folderHandle, name, true, entry);
        return;
    }
    entry.folder = S_ISDIR(info.st_mode);
    entry.system = !entry.folder && !S_ISREG(info.st_mode);
}

} // namespace

Result<std::vector<DirectoryEntry>> listDirectory(std::string_view folder) {
    std::vector<DirectoryEntry> entries;
    const std::string path = folder.empty() ? std::string(".") : std::string(folder);
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        return lastSystemError(path);
    }
    const int handle = dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* item = readdir(dir);
        if (item == nullptr) {
            if (errno != 0) {
                const PlatformError error = lastSystemError(path);
                closedir(dir);
                return error;
            }
            break;
        }
        if (isDotOrDotDot(item->d_name)) {
            continue;
        }
        DirectoryEntry entry;
        entry.name = item->d_name;
        entry.hidden = item->d_name[0] == '.';
        entry.hiddenAttribute = false;
        switch (item->d_type) {
        case DT_REG:
            break;
        case DT_DIR:
            entry.folder = true;
            break;
        case DT_LNK:
            entry.link = true;
            classifyByStat(handle, item->d_name, true, entry);
            break;
        case DT_UNKNOWN: // some file systems do not say; ask the inode
            classifyByStat(handle, item->d_name, false, entry);
            break;
        default: // devices, sockets, pipes
            entry.system = true;
            break;
        }
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return nameOrderLess(a.name, b.name);
    });
    return entries;
}

#endif

} // namespace flugweg::platform
