#include "line_buffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace flugweg {

LineBuffer::LineBuffer(std::string bytes) : text_(std::move(bytes)) {
    // A NUL byte ends the text, as it always has for the log reader.
    if (const void* nul = std::memchr(text_.data(), '\0', text_.size())) {
        text_.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - text_.data()));
    }
    if (text_.size() > maxTextSize) {
        throw std::length_error("log larger than 4 GiB");
    }
    const char* const data = text_.data();
    const char* const end = data + text_.size();
    // LF counts lines exactly for LF and CR LF logs; CR-only logs let the vector grow.
    spans_.reserve(static_cast<std::size_t>(std::count(data, end, '\n')) + 1);

    const char* line = data;
    while (line < end) {
        const char* stop = line;
        while (stop < end && *stop != '\n' && *stop != '\r') {
            ++stop;
        }
        spans_.push_back({static_cast<std::uint32_t>(line - data), static_cast<std::uint32_t>(stop - line)});
        if (stop == end) {
            break;
        }
        line = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    }
}

} // namespace flugweg
