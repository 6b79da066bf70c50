#include "form/log_preview.h"

#include "form/file_problem_text.h"
#include "platform/file_io.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace flugweg {
namespace {

// The first lines of a log: up to firstLinesBytes of it, cut after their last line end, and
// whether that is the whole file.
struct FirstLines {
    LineBuffer lines;
    bool whole = false;
};

platform::Result<FirstLines> readFirstLines(const std::string& path) {
    // One byte more than shown tells whether the file goes on.
    platform::Result<std::vector<std::uint8_t>> head =
        platform::readFilePrefix(path, LogPreview::firstLinesBytes + 1);
    if (!head) {
        return head.error();
    }
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*head));
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const bool whole = text.size() <= LogPreview::firstLinesBytes;
    if (!whole) {
        // A line cut at the end would show shorter than it is: it waits for the rest.
        text = text.substr(0, LogPreview::firstLinesBytes);
        if (const std::size_t lastEnd = text.find_last_of("\r\n"); lastEnd != std::string::npos) {
            text = text.substr(0, lastEnd + 1);
        }
    }
    return FirstLines{LineBuffer(std::move(bytes), text), whole};
}

} // namespace

LogPreview::LogPreview(FormView& view, FormDialogs& dialogs)
    : view_(view), dialogs_(dialogs), lines_(std::make_shared<const LineBuffer>()),
      rest_([&view] { view.workEndedBeside(); }) {}

bool LogPreview::showEntry(const std::string& path) {
    platform::Result<FirstLines> first = readFirstLines(path);
    if (!first) { // a log too large to hold is one the preview cannot take either
        return unreadable(path, reasonText(first.error()));
    }
    entry_ = path;
    unreadable_.reset();
    if (first->whole) {
        rest_.cancel();
    } else {
        rest_.start([path] { return platform::readLogLines(path); });
    }
    // The view still shows the old lines until it is handed the new ones.
    const std::shared_ptr<const LineBuffer> shown = std::move(lines_);
    lines_ = std::make_shared<const LineBuffer>(std::move(first->lines));
    complete_ = first->whole;
    view_.showPreview(*lines_);
    return true;
}

bool LogPreview::readingEnded() {
    std::optional<platform::Result<LineBuffer>> read = rest_.take();
    if (!read || complete_) {
        return false;
    }
    if (!*read) {
        // Read at first and gone since: as a log that could not be read from the start.
        const std::string path = entry_.value_or(std::string());
        entry_.reset();
        unreadable(path, reasonText(read->error()));
        return true;
    }
    // The view counts the rows it shows now before it adds the rest: the old lines stay alive.
    const std::shared_ptr<const LineBuffer> shown = std::move(lines_);
    lines_ = std::make_shared<const LineBuffer>(std::move(**read));
    complete_ = true;
    view_.previewCompleted(*lines_);
    return true;
}

bool LogPreview::unreadable(const std::string& path, std::string reason) {
    unreadable_ = path;
    unreadableReason_ = std::move(reason);
    dialogs_.showError("File Input error.");
    return false;
}

void LogPreview::showLines(LineBuffer lines) {
    rest_.cancel();
    entry_.reset();
    const std::shared_ptr<const LineBuffer> shown = std::move(lines_);
    lines_ = std::make_shared<const LineBuffer>(std::move(lines));
    complete_ = true;
    view_.showPreview(*lines_);
}

} // namespace flugweg
