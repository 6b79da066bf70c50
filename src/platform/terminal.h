#pragma once

#include <cstdio>

namespace flugweg::platform {

// Whether the stream writes to a terminal (a console window on Windows).
bool isTerminal(std::FILE* stream);

// The terminal's width in characters, or 0 when it is not known.
int terminalWidth(std::FILE* stream);

} // namespace flugweg::platform
