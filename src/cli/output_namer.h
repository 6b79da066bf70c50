#pragma once

#include "conversion/line_buffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace flugweg::cli {

// Hands out the output paths of one run. A name that an earlier log of the run took, or (unless
// existing files are to be replaced) that exists in the folder, gets "-2", "-3", ... before its
// ".ovl". Names are compared without regard to ASCII case, so the outputs stay apart on file
// systems that do not tell "A.ovl" from "a.ovl".
class OutputNamer {
public:
    OutputNamer(std::string folder, bool replaceExisting);

    // The path for an overlay of this name, reserved for the rest of the run.
    std::string claim(std::string_view name);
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
