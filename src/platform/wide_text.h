#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace flugweg::platform {

// Text at the Windows wide-character API: paths and texts are UTF-8 inside the program and
// UTF-16 where Windows takes or gives them. Invalid sequences become U+FFFD either way.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// A line of a log as a person reads it: UTF-8 where the bytes are valid UTF-8, else the
// Windows-1252 code page most recorders write their names in.
std::wstring logLineText(std::string_view bytes);

} // namespace flugweg::platform

#endif
