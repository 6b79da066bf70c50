#include "export/xml_output.h"

#include "flight/figure_text.h"

#include <charconv>
#include <cstring>
#include <span>

namespace flugweg {
namespace {

// The length of the valid UTF-8 sequence `text` starts with (a lead byte of 0xC2 to 0xF4 and its
// continuation bytes, no overlong form, no surrogate), or 0.
std::size_t utf8SequenceLength(std::string_view text) noexcept {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

XmlOutput::XmlOutput(ByteSink& sink) : sink_(sink), buffer_(new char[room]) {}

XmlOutput::~XmlOutput() {
    delete[] buffer_;
}

XmlOutput& XmlOutput::rawAcrossFlush(std::string_view markup) {
    while (!markup.empty()) {
        if (used_ == room) {
            flush();
        }
        const std::size_t part = std::min(markup.size(), room - used_);
        std::memcpy(buffer_ + used_, markup.data(), part);
        used_ += part;
        markup.remove_prefix(part);
    }
    return *this;
}

XmlOutput& XmlOutput::text(std::string_view bytes) {
    while (!bytes.empty()) {
        reserve(8);
        const auto c = static_cast<unsigned char>(bytes.front());
        std::size_t taken = 1;
        switch (c) {
        case '&':
            raw("&amp;");
            break;
        case '<':
            raw("&lt;");
            break;
        case '>':
            raw("&gt;");
            break;
        case '"':
            raw("&quot;");
            break;
        case '\'':
            raw("&apos;");
            break;
        default:
            if (c < 0x20) {
                put(c == '\t' || c == '\n' || c == '\r' ? static_cast<char>(c) : ' ');
            } else if (c < 0x80) {
                put(static_cast<char>(c));
            } else if (const std::size_t length = utf8SequenceLength(bytes); length != 0) {
                raw(bytes.substr(0, length));
                taken = length;
            } else if (c < 0xA0) {
                put(' '); // C1 control characters, which XML discourages
            } else {
                put(static_cast<char>(0xC0 | (c >> 6)));
                put(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        bytes.remove_prefix(taken);
    }
    return *this;
}

XmlOutput& XmlOutput::fraction(double value) {
    if (std::signbit(value)) {
        raw("-");
    }
    return raw(shortestFixed(std::fabs(value)));
}

void XmlOutput::flush() {
    if (used_ != 0) {
        sink_.write(std::span(reinterpret_cast<const std::uint8_t*>(buffer_), used_));
        used_ = 0;
    }
}

} // namespace flugweg
