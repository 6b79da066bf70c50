#pragma once

#include <string>

namespace flugweg::platform {

// The operating system's text for the error of the last failed call (errno; GetLastError() on
// Windows), without a trailing line end.
std::string lastSystemErrorText();

// The text for a given errno value.
std::string errnoText(int error);

#ifdef _WIN32
// The text for a given Windows error code, in UTF-8.
std::string windowsErrorText(unsigned long code);
#endif

} // namespace flugweg::platform
