#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace flugweg::cli {

// The line "[k/n] file" that a run keeps rewriting on a terminal. Off when the stream is no
// terminal, so that logs and pipes get only whole lines.
class ProgressLine {
public:
    ProgressLine(std::FILE* stream, bool enabled);
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(std::size_t index, std::size_t count, std::string_view file);
    // Blanks the line, so that other output starts on a clean one.
    void clear();

private:
    std::FILE* stream_;
    bool enabled_;
    std::size_t shown_ = 0; // characters on the line now
};

} // namespace flugweg::cli
