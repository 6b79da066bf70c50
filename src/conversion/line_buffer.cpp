#include "line_buffer.h"

#include "line_cutter.h"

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
    if (text_.empty()) {
        return;
    }
    if (text_.size() > maxTextSize) {
        // A NUL byte ends the text; only a text still too large without what follows it fails.
        if (const void* nul = std::memchr(text_.data(), '\0', text_.size())) {
            text_ = text_.substr(
                0, static_cast<std::size_t>(static_cast<const char*>(nul) - text_.data()));
        }
        if (text_.size() > maxTextSize) {
            throw std::length_error("log larger than 4 GiB");
        }
    }
    const char* const data = text_.data();
    const char* end = data + text_.size();
    // Recorder lines are rarely shorter than 16 bytes; room that is never used is never touched.
    spans_.reserve(text_.size() / 16 + 1);

    // The same cutting as LineCutter's, over one whole block: one scan finds CR, LF and NUL.
    const char* line = data;
    while (line < end) {
        const char* const stop = findLineStop(line, end);
        if (stop < end && *stop == '\0') {
            text_ = text_.substr(0, static_cast<std::size_t>(stop - data));
            end = stop;
            if (stop > line) {
                spans_.push_back({static_cast<std::uint32_t>(line - data),
                                  static_cast<std::uint32_t>(stop - line)});
            }
            break;
        }
        spans_.push_back(
            {static_cast<std::uint32_t>(line - data), static_cast<std::uint32_t>(stop - line)});
        if (stop == end) {
            break;
        }
        line = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    }
}

} // namespace flugweg
