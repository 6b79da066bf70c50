#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace flugweg {

class FileList;
class FormView;

// A search pattern, a folder followed by a mask ("C:\Flights\*.igc"), split at its last
// separator (on Windows also at a ":"): the folder up to and including it, given a separator
// at its end when it has none, and the mask after it.
struct SearchPattern {
    std::string folder;
    std::string mask;
};
SearchPattern splitSearchPattern(std::string_view pattern);

// Appends to `list` every file of the pattern's folder and all its subfolders that matches its
// mask, by the same rules flugweg-convert searches with (platform::searchFiles), in the order
// found. Whatever was found so far is appended before each view.searchProgressed(), which runs
// between folders, first before the first folder and then at most once per `paintInterval`, so
// that a window can show the list growing and keep its animation moving. Returns how many
// paths were appended.
std::size_t searchIntoList(std::string_view pattern, FileList& list, FormView& view,
                           std::chrono::milliseconds paintInterval = std::chrono::milliseconds(30));

} // namespace flugweg
