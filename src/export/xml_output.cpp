#include "export/xml_output.h"

#include "flight/figure_text.h"
#include "xml/xml_text.h"

#include <charconv>
#include <cstring>
#include <span>

namespace flugweg {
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

XmlOutput& XmlOutput::text(std::string_view bytes, std::size_t maxCharacters) {
    scratch_.clear();
    appendXmlText(scratch_, bytes, maxCharacters);
    return raw(scratch_);
}

XmlOutput& XmlOutput::fraction(double value) {
#ifdef _WIN32
    // The Windows programs keep printf's digits: the C++ library's formatter would add most of
    // its size to them.
    if (std::signbit(value)) {
        raw("-");
    }
    return raw(shortestFixed(std::fabs(value)));
#else
    // The same shortest digits, an order of magnitude faster: a map holds millions of them.
    char text[400]; // the longest fixed form of a double has 309 whole digits
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return raw(std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
#endif
}

void XmlOutput::flush() {
    if (used_ != 0) {
        sink_.write(std::span(reinterpret_cast<const std::uint8_t*>(buffer_), used_));
        used_ = 0;
    }
}

} // namespace flugweg
