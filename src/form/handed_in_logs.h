#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg {

class FormView;

// Paths handed to the window from outside it (named when the program starts, dropped onto the
// file list), sorted into the logs they stand for: a folder stands for the files of it and its
// subfolders that match `mask`, found as "Suchen" finds them; a file whose name matches `mask`
// stands for itself (an ordinary file only: never a pipe, which would keep the window waiting).
// A relative path is taken from `currentFolder`.
struct HandedInLogs {
    std::vector<std::string> logs; // in the order handed in, each once
    bool refused = false;          // something handed in was neither such a file nor a folder
};

// Searching a folder marks the view busy (searchStarted … searchEnded) as "Suchen" does.
HandedInLogs collectHandedInLogs(std::span<const std::string> paths, std::string_view mask,
                                 std::string_view currentFolder, FormView& view);

} // namespace flugweg
