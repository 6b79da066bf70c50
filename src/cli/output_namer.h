#pragma once

#include "conversion/line_buffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace flugweg::cli {

// Hands out the output paths of one run. A name that an earlier log of the run took, or (unless
// existing files are to be replaced) that exists in the folder, gets "-2", "-3", ... before its
// ".ovl". A log written in several formats gets one number for all of them ("010715-2.ovl",
// "010715-2.kml"): the first that is free in every one. Names are compared without regard to
// ASCII case, so the outputs stay apart on file systems that do not tell "A.ovl" from "a.ovl".
class OutputNamer {
public:
    OutputNamer(std::string folder, bool replaceExisting);

    // The path for an overlay of this name, reserved for the rest of the run.
    std::string claim(std::string_view name);
    // The paths for the overlay name `name` in each of `extensions` (".ovl", ".kml", ...), in
    // their order, one number for all, reserved for the rest of the run.
    std::vector<std::string> claim(std::string_view name,
                                   const std::vector<std::string_view>& extensions);
    // Gives a path back that was claimed but not written.
    void release(const std::string& path);

private:
    bool isTaken(const std::string& path) const;

    std::string folder_;
    bool replaceExisting_;
    std::unordered_set<std::string> claimed_; // paths, ASCII letters lowered
    // Per name: the number its next claim starts trying at, so that a thousand logs of one day
    // do not each try all the numbers before theirs.
    std::unordered_map<std::string, unsigned> nextNumber_;
};

} // namespace flugweg::cli
