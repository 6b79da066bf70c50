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

// The overlay's name for a log, in the window and in flugweg-convert alike: the date text of its
// first "HFDTE" line followed by ".ovl", or, for a log without one, the log's own file name
// `logFileName` (without its folder) with ".ovl" in place of its extension. Characters of the
// date that no file name may hold (separators, ":" and the like, control bytes) are replaced by
// "_", so a damaged date line can never point outside the chosen folder.
std::string overlayName(const LineBuffer& lines, std::string_view logFileName);
// The same from the date text (empty: the log has no date line).
std::string overlayName(std::string_view date, std::string_view logFileName);

// The `number`th name for overlays of one name in one folder: `name` itself for 1, then
// "-2", "-3", ... before its ".ovl" ("010715.ovl", "010715-2.ovl"). A name without ".ovl" gets
// it.
std::string numberedOverlayName(std::string_view name, unsigned number);

} // namespace flugweg
