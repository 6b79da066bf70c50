#include "cli/progress_line.h"

#include "platform/terminal.h"

#include <string>

namespace flugweg::cli {

ProgressLine::ProgressLine(std::FILE* stream, bool enabled)
    : stream_(stream), enabled_(enabled && platform::isTerminal(stream)) {}

void ProgressLine::show(std::size_t index, std::size_t count, std::string_view file) {
    if (!enabled_) {
        return;
    }
    std::string line;
    line += '[';
    line += std::to_string(index);
    line += '/';
    line += std::to_string(count);
    line += "] ";
    // One line only: a wrapped line could not be rewritten. The end of a path says the most.
    const int width = platform::terminalWidth(stream_);
    const std::size_t room = width > 0 ? static_cast<std::size_t>(width) - 1 : 79;
    if (line.size() + file.size() > room && room > line.size() + 3) {
        line += "...";
        line += file.substr(file.size() - (room - line.size()));
    } else {
        line += file;
    }
    // Overwrite in place; blanks cover what a longer previous line left.
    std::string text;
    text += '\r';
    text += line;
    if (line.size() < shown_) {
        text.append(shown_ - line.size(), ' ');
        text += '\r';
        text += line;
    }
    shown_ = line.size();
    std::fputs(text.c_str(), stream_);
    std::fflush(stream_);
}

void ProgressLine::clear() {
    if (!enabled_ || shown_ == 0) {
        return;
    }
    std::string text = "\r";
    text.append(shown_, ' ');
    text += '\r';
    std::fputs(text.c_str(), stream_);
    std::fflush(stream_);
    shown_ = 0;
}

} // namespace flugweg::cli
