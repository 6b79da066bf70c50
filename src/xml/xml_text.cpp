/*
 * Turns raw log bytes into escaped XML text. The bytes are made UTF-8 first, then walked character
 * by character, and each character is copied, replaced by its entity or swapped for U+FFFD on its
 * way to the caller's string. The length limit counts characters before escaping, so an "&" counts
 * as one although "&amp;" is written.
 */
#include "xml/xml_text.h"

#include "conversion/log_text.h"

namespace flugweg {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view ellipsis = "\xE2\x80\xA6";    // U+2026

// The character of the UTF-8 sequence at `text[at]` (valid UTF-8, as logTextAsUtf8 makes it) and
// the sequence's length.
char32_t decode(std::string_view text, std::size_t at, std::size_t& length) noexcept {
    // Goes through unsigned char because plain char may be signed: 0xC3 would widen to 0xFFFFFFC3
    // and miss the range tests below.
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
    };
    const char32_t lead = byte(0);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if (lead < 0xE0) {
        length = 2;
        // For "é", C3 A9: 0x03 << 6 is 0xC0, and with 0x29 that gives 0xE9.
        return (lead & 0x1F) << 6 | (byte(1) & 0x3F);
    }
    if (lead < 0xF0) {
        length = 3;
        return (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
    length = 4;
    return (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
}

std::size_t characterCount(std::string_view utf8) noexcept {
    std::size_t count = 0;
    for (const char c : utf8) {
        // Continuation bytes have the form 10xxxxxx and are left out, so the three bytes of "…"
        // count once.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

void appendXmlText(std::string& out, std::string_view bytes, std::size_t maxCharacters) {
    const std::string text = logTextAsUtf8(bytes);
    // Where a text too long is cut: after this many characters, then "…".
    std::size_t keep = unlimitedCharacters;
    // With a limit of 5, a text of 5 characters stays whole, while one of 8 keeps 4 and the "…" is
    // the fifth. At limit 0 the subtraction would wrap round, hence its own case.
    if (maxCharacters != unlimitedCharacters && characterCount(text) > maxCharacters) {
        keep = maxCharacters == 0 ? 0 : maxCharacters - 1;
    }
    out.reserve(out.size() + text.size());
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        if (characters == keep) {
            // At limit 0 even the "…" would be too long, so nothing is appended.
            if (maxCharacters != 0) {
                out += ellipsis;
            }
            return;
        }
        std::size_t length = 1;
        const char32_t c = decode(text, at, length);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (isXmlCharacter(c)) {
                out.append(text, at, length);
            } else {
                out += replacement;
            }
        }
        at += length;
    }
}

std::string xmlText(std::string_view bytes, std::size_t maxCharacters) {
    std::string out;
    appendXmlText(out, bytes, maxCharacters);
    return out;
}

} // namespace flugweg
