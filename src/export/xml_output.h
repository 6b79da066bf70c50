#pragma once

// One XmlOutput per document, on one thread; it owns its buffer and borrows the caller's sink.

#include "conversion/byte_sink.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace flugweg {

// Builds an XML document into a buffer of fixed room that goes to the sink whenever it fills, so
// that a track of millions of points costs no allocation per point. Failures stay in the sink.
class XmlOutput {
public:
    explicit XmlOutput(ByteSink& sink);
    ~XmlOutput();
    XmlOutput(const XmlOutput&) = delete;
    XmlOutput& operator=(const XmlOutput&) = delete;

    // Markup and texts known to need no escaping, as they are.
    XmlOutput& raw(std::string_view markup) {
        if (markup.size() <= room - used_) { // nearly always: markup is short
            std::memcpy(buffer_ + used_, markup.data(), markup.size());
            used_ += markup.size();
            return *this;
        }
        return rawAcrossFlush(markup);
    }
    // Character data or an attribute value, by the one rule of XML text (xmlText): markup
    // escaped, the recorder's code page read, what XML 1.0 forbids replaced, cut with "…" past
    // `maxCharacters`.
    XmlOutput& text(std::string_view bytes,
                    std::size_t maxCharacters = static_cast<std::size_t>(-1));
    // The shortest decimal form without exponent that reads back as the same double, as
    // xsd:decimal and KML's coordinates take it.
    XmlOutput& number(double value) {
        // Whole metres, the usual altitude, without the general conversion.
        if (std::fabs(value) < 1e9 &&
            value == static_cast<double>(static_cast<std::int32_t>(value)) &&
            (value != 0 || !std::signbit(value))) {
            return integer(static_cast<std::int32_t>(value));
        }
        return fraction(value);
    }
    XmlOutput& integer(std::int64_t value) {
        reserve(24);
        used_ = static_cast<std::size_t>(std::to_chars(buffer_ + used_, buffer_ + room, value).ptr -
                                         buffer_);
        return *this;
    }
    // Two digits, with a leading zero.
    XmlOutput& twoDigits(int value) {
        reserve(2);
        put(static_cast<char>('0' + value / 10 % 10));
        put(static_cast<char>('0' + value % 10));
        return *this;
    }

    // Hands the rest of the buffer to the sink.
    void flush();

private:
    static constexpr std::size_t room = 1 << 20;

    void reserve(std::size_t bytes) {
        if (room - used_ < bytes) {
            flush();
        }
    }
    void put(char c) noexcept { buffer_[used_++] = c; }
    XmlOutput& rawAcrossFlush(std::string_view markup);
    XmlOutput& fraction(double value);

    ByteSink& sink_;
    char* buffer_;
    std::string scratch_; // one text's escaped form
    std::size_t used_ = 0;
};

} // namespace flugweg
