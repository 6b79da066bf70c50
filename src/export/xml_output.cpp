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
