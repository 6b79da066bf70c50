/*
 * Reads and changes the process's working directory through Win32 or POSIX calls, growing the
 * buffer until the path fits and returning system failures as a Result.
 */
#include "platform/current_folder.h"

#include "platform/paths.h"

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace flugweg::platform {

#ifdef _WIN32

Result<std::string> currentFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    // Loops because another thread may switch to a longer folder between two calls.
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0) {
            return lastSystemError({});
        }
        // Success excludes the NUL from the length: 259 characters fit in 260, while 260
        // characters return 261 and go round again.
        if (length < folder.size()) {
            folder.resize(length);
            return withTrailingSeparator(toUtf8(folder));
        }
        folder.resize(length); // the size it needs, with its terminating NUL
    }
}

Result<void> setCurrentFolder(const std::string& folder) {
    if (SetCurrentDirectoryW(toWide(folder).c_str())) {
        return {};
    }
    return lastSystemError(folder);
}

#else

Result<std::string> currentFolder() {
    std::string folder(256, '\0');
    for (;;) {
        if (getcwd(folder.data(), folder.size()) != nullptr) {
            // Drops the unused NUL padding, so the separator lands right after the path.
            folder.resize(folder.find('\0'));
            return withTrailingSeparator(folder);
        }
        // ERANGE alone means too small a buffer (256, then 512, 1024); other errors would recur
        // forever.
        if (errno != ERANGE) {
            return lastSystemError({});
        }
        folder.resize(folder.size() * 2);
    }
}

Result<void> setCurrentFolder(const std::string& folder) {
    if (chdir(folder.c_str()) == 0) {
        return {};
    }
    return lastSystemError(folder);
}

#endif

} // namespace flugweg::platform
