#pragma once

#include <string>

namespace flugweg::platform {

// The operating system's text for the error of the last failed call (errno; GetLastError() on
// Windows), without a trailing line end.
std::string lastSystemErrorText();

// The number of the error of the last failed call (errno; GetLastError() on Windows), by which a
// front end can word the failure in its own language.
int lastSystemErrorCode();

// The text for a given errno value.
std::string errnoText(int error);

} // namespace flugweg::platform
