#pragma once

#include <string>
#include <string_view>

namespace flugweg::platform {

#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

// "/" separates on every platform; "\" too on Windows.
bool isPathSeparator(char c) noexcept;

// The folder with exactly one separator at its end ("" stays "").
std::string withTrailingSeparator(std::string_view folder);

// folder + separator (when missing) + name.
std::string joinPath(std::string_view folder, std::string_view name);

// The path without its last component; a root keeps its separator ("C:\" , "/").
std::string parentFolder(std::string_view path);

// Whether the path starts at a root ("/", "C:\", "\\server") rather than at a current folder.
bool isAbsolutePath(std::string_view path) noexcept;

// The last component of a path.
std::string_view fileNameOf(std::string_view path) noexcept;

} // namespace flugweg::platform
