#pragma once

#include <string>

namespace flugweg::platform {

// The operating system's text for the error of the last failed call (errno; GetLastError() on
// Windows), without a trailing line end.
std::string lastSystemErrorText();

// The text for a given errno value.
std::string errnoText(int error);

} // namespace flugweg::platform
