#pragma once

#include <string>
#include <string_view>

namespace flugweg {

// A line of log text as UTF-8, for showing it: the bytes as they are where the whole line is
// valid UTF-8, else every byte as Windows-1252, the code page recorders of the region write
// (its five unused codes become the C1 controls Latin-1 puts there). Deciding per line, not
// per byte sequence, keeps a line from being read half in one encoding and half in the other.
std::string logTextAsUtf8(std::string_view bytes);

bool isValidUtf8(std::string_view bytes) noexcept;

} // namespace flugweg
