/*
 * Derives an overlay's file name from a log's date line, or from the log's own name when there is
 * no date text. The first line containing the marker is cut into day, month and year, turned round
 * so that names sort by date within a century, and cleaned of characters unfit for a file name.
 * Separate helpers test a path's extension and number names that would collide.
 */
#include "output_name.h"

namespace flugweg {
namespace {

constexpr std::string_view dateMarker = "HFDTE";
constexpr std::string_view laterDateMarker = "HFDTEDATE";

// Up to `count` characters from `index`; nothing where the text is shorter.
std::string_view pick(std::string_view text, std::size_t index, std::size_t count) noexcept {
    // The check comes first because substr throws when the index lies beyond the end.
    return index < text.size() ? text.substr(index, count) : std::string_view{};
}

// DDMMYY laid out from `first` on, rearranged to YYMMDD.
std::string yearMonthDay(std::string_view text, std::size_t first) {
    std::string date;
    date += pick(text, first + 4, 2);
    date += pick(text, first + 2, 2);
    date += pick(text, first, 2);
    return date;
}

bool mayStandInFileName(char c) noexcept {
    // Compared as unsigned, so that bytes from 0x80 up do not count as control bytes where char is
    // signed.
    if (static_cast<unsigned char>(c) < 0x20) {
        return false;
    }
    switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return false;
    default:
        return true;
    }
}

} // namespace

std::string lowerAsciiLetters(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

bool passesExtensionTest(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t separator = path.find_last_of("\\/:");
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) {
        return false;
    }
    const std::string extension = lowerAsciiLetters(path.substr(dot));
    // The extension includes its dot, so it is never empty here; a longer one such as ".igcx"
    // fails.
    return std::string_view(".igc").starts_with(extension);
}

std::string flightDateTextOf(std::string_view line) {
    // Tested first because this marker also begins with "HFDTE"; the fixed index 5 would otherwise
    // pick letters out of "DATE".
    if (line.starts_with(laterDateMarker)) {
        // "HFDTEDATE:150701,01": the six digits after the marker, an optional ":" and blanks.
        std::size_t first = laterDateMarker.size();
        if (first < line.size() && line[first] == ':') {
            ++first;
        }
        while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) {
            ++first;
        }
        return yearMonthDay(pick(line, first, 6), 0);
    }
    return yearMonthDay(line, 5); // "HFDTE150701"
}

std::string flightDateText(const LineBuffer& lines) {
    for (const std::string_view line : lines) {
        if (line.find(dateMarker) != std::string_view::npos) {
            return flightDateTextOf(line);
        }
    }
    return {};
}

std::string overlayName(const LineBuffer& lines, std::string_view logFileName) {
    return overlayName(flightDateText(lines), logFileName);
}

std::string overlayName(std::string_view date, std::string_view logFileName) {
    // A marker line with nothing after it also gives an empty date and takes this branch.
    if (date.empty()) {
        if (const std::size_t dot = logFileName.rfind('.'); dot != std::string_view::npos) {
            logFileName = logFileName.substr(0, dot);
        }
        return std::string(logFileName) + ".ovl";
    }
    std::string name(date);
    for (char& c : name) {
        if (!mayStandInFileName(c)) {
            c = '_';
        }
    }
    return name + ".ovl";
}

std::string numberedOverlayName(std::string_view name, unsigned number) {
    constexpr std::string_view extension = ".ovl";
    std::string_view stem = name;
    if (stem.ends_with(extension)) {
        stem.remove_suffix(extension.size());
    }
    std::string numbered(stem);
    // Number 0 is treated like 1 and adds no suffix.
    if (number > 1) {
        numbered += '-';
        numbered += std::to_string(number);
    }
    numbered += extension;
    return numbered;
}

} // namespace flugweg
