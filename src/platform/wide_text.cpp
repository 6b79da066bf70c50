/*
 * Converts between UTF-8 and UTF-16 in two passes: the first call only counts the units needed,
 * the second fills a string of that size. Empty input returns early, because the Windows calls
 * treat a length of 0 as an error. An empty result thus means empty input or a failed conversion,
 * which logLineText uses to choose its code page.
 */
#include "platform/wide_text.h"

#ifdef _WIN32

#include <algorithm>
#include <limits>
#include <windows.h>

namespace flugweg::platform {
namespace {

// Texts longer than an int counts are cut there; no path or line comes near it.
int clampedLength(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

std::wstring widen(unsigned codePage, DWORD flags, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int length = clampedLength(bytes.size());
    const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (needed <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), length, wide.data(), needed);
    return wide;
}

} // namespace

std::wstring toWide(std::string_view utf8) {
    return widen(CP_UTF8, 0, utf8);
}

std::string toUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = clampedLength(wide.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

std::wstring logLineText(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::wstring text = widen(CP_UTF8, MB_ERR_INVALID_CHARS, bytes);
    // Bytes that are not empty widen to nothing when the strict decoding fails: a lone 0xE9 is
    // refused as UTF-8 and read as é here.
    return text.empty() ? widen(1252, 0, bytes) : text;
}

} // namespace flugweg::platform

#endif
