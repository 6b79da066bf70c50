#include "platform/system_error_text.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "platform/wide_text.h"

#include <windows.h>
#endif

namespace flugweg::platform {

std::string errnoText(int error) {
    // std::strerror is not required to be thread-safe; the texts are fixed per value, and the
    // window and the converter read them on one thread.
    return std::strerror(error);
}

#ifdef _WIN32

std::string lastSystemErrorText() {
    return windowsErrorText(GetLastError());
}

std::string windowsErrorText(unsigned long code) {
    // The wide text, so that a reason in any language reads the same in UTF-8 whatever the
    // process's code page.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (length != 0 && text != nullptr) {
        result = toUtf8(std::wstring_view(text, length));
        LocalFree(text);
        while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                                   result.back() == ' ' || result.back() == '.')) {
            result.pop_back();
        }
    }
    if (result.empty()) {
        result = "system error " + std::to_string(code);
    }
    return result;
}

#else

std::string lastSystemErrorText() {
    return errnoText(errno);
}

#endif

} // namespace flugweg::platform
