#pragma once

#include <QStringList>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace flugweg {

// A search pattern, a folder followed by a mask ("C:\Flights\*.igc"), split at its last
// separator (on Windows also at a ":"): the folder up to and including it, given a separator
// at its end when it has none, and the mask after it.
struct SearchPattern {
    std::string folder;
    std::string mask;
};
SearchPattern splitSearchPattern(std::string_view pattern);

// Fills the file list from a search of the pattern's folder and all its subfolders, by the
// same rules flugweg-convert searches with (platform::searchFiles). The full paths go to
// `add` in the order found, in batches: whatever was found so far is handed over before each
// call of `paint`, which runs between folders, first before the first folder and then at most
// once per `paintInterval`, so that a window can show the list growing and keep its
// animation moving. Returns how many paths were added.
std::size_t searchIntoList(std::string_view pattern,
                           const std::function<void(const QStringList& paths)>& add,
                           const std::function<void()>& paint,
                           std::chrono::milliseconds paintInterval = std::chrono::milliseconds(30));

} // namespace flugweg
