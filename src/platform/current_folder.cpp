#include "platform/current_folder.h"

#include "platform/paths.h"
#include "platform/system_error_text.h"

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace flugweg::platform {

#ifdef _WIN32

std::string currentFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0) {
            return {};
        }
        if (length < folder.size()) {
            folder.resize(length);
            return withTrailingSeparator(toUtf8(folder));
        }
        folder.resize(length); // the size it needs, with its terminating NUL
    }
}

bool setCurrentFolder(const std::string& folder, std::string& reason) {
    if (SetCurrentDirectoryW(toWide(folder).c_str())) {
        return true;
    }
    reason = lastSystemErrorText();
    return false;
}

#else

std::string currentFolder() {
    std::string folder(256, '\0');
    for (;;) {
        if (getcwd(folder.data(), folder.size()) != nullptr) {
            folder.resize(folder.find('\0'));
            return withTrailingSeparator(folder);
        }
        if (errno != ERANGE) {
            return {}; // the folder was removed, or a part of it cannot be read
        }
        folder.resize(folder.size() * 2);
    }
}

bool setCurrentFolder(const std::string& folder, std::string& reason) {
    if (chdir(folder.c_str()) == 0) {
        return true;
    }
    reason = lastSystemErrorText();
    return false;
}

#endif

} // namespace flugweg::platform
