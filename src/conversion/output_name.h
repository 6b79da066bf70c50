#pragma once

#include "line_buffer.h"

#include <string>
#include <string_view>

namespace flugweg {

// The path with only the letters A to Z lowered; every other byte stays as it is.
std::string lowerAsciiLetters(std::string_view text);

// Whether a listed log is converted at all: the lower-cased extension (from the last "."
// after the last "\", "/" or ":") must be ".igc" or one of its leading parts ".ig", ".i", ".".
bool passesExtensionTest(std::string_view path);

// The date text of the log's first line that contains "HFDTE", as year, month and day
// ("HFDTE150701" gives "010715"); empty when no line holds "HFDTE". Lines of the later form
// "HFDTEDATE:150701,01" give the same text as the older form.
std::string flightDateText(const LineBuffer& lines);
// The same for one line that holds "HFDTE".
std::string flightDateTextOf(std::string_view line);

// The proposed output name: the date text followed by ".ovl". Characters that no file name may
// hold (separators, ":" and the like, control bytes) are replaced by "_", so a damaged date line
// can never point outside the chosen folder.
std::string proposedOverlayName(const LineBuffer& lines);
// The proposed output name for a date text.
std::string overlayNameForDate(std::string_view date);

} // namespace flugweg
