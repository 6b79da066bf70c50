#include "line_buffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace flugweg {

LineBuffer::LineBuffer(std::string bytes, std::pmr::memory_resource* memory) : spans_(memory) {
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    text_ = *owned;
    owner_ = std::move(owned);
    split();
}

LineBuffer::LineBuffer(std::shared_ptr<const void> owner, std::string_view bytes,
                       std::pmr::memory_resource* memory)
    : owner_(std::move(owner)), text_(bytes), spans_(memory) {
    split();
}

void LineBuffer::split() {
    // A NUL byte ends the text: nothing after it is read as lines.
    if (text_.empty()) {
        return;
    }
    if (const void* nul = std::memchr(text_.data(), '\0', text_.size())) {
        text_ =
            text_.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text_.data()));
    }
    if (text_.size() > maxTextSize) {
        throw std::length_error("log larger than 4 GiB");
    }
    const char* const data = text_.data();
    const char* const end = data + text_.size();
    // Recorder lines are rarely shorter than 16 bytes; room that is never used is never touched.
    spans_.reserve(text_.size() / 16 + 1);

    // The next CR and the next LF are each looked up once and kept until a line passes them,
    // so that a log with one kind of line end is still scanned only once for the other.
    const auto find = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* nextLf = find(data, '\n');
    const char* nextCr = find(data, '\r');
    const char* line = data;
    while (line < end) {
        if (nextLf < line) {
            nextLf = find(line, '\n');
        }
        if (nextCr < line) {
            nextCr = find(line, '\r');
        }
        const char* const stop = std::min(nextLf, nextCr);
        spans_.push_back(
            {static_cast<std::uint32_t>(line - data), static_cast<std::uint32_t>(stop - line)});
        if (stop == end) {
            break;
        }
        line = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    }
}

} // namespace flugweg
