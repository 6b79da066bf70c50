/*
 * Estimates and limits the room that labels take. Text is handled as UTF-8, and startsCharacter
 * lets the functions count characters instead of bytes and cut only between them. fittedLabel
 * joins the parts: it shortens a text with shortenedAtEnd until the caller's measure says that it
 * fits.
 */
#include "picture/label_box.h"

#include "picture/picture_layout.h"

namespace flugweg {
namespace {

constexpr double ascent = 10; // of the label size's tallest letters, with a pixel to spare
constexpr double descent = 3;

// Bytes of the form 10xxxxxx continue a character.
bool startsCharacter(char byte) noexcept {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

double estimatedLabelWidth(std::string_view text) {
    // Advances of a wide sans-serif face (DejaVu Sans) at the label size, rounded up.
    static constexpr std::string_view narrow = " .,:;!'|iljtfI()[]/";
    double width = 0;
    for (const char c : text) {
        if (!startsCharacter(c)) {
            continue;
        }
        if (narrow.find(c) != std::string_view::npos) {
            width += 4;
        } else if (c == 'm' || c == 'M' || c == 'W' || c == 'w') {
            // Tested before the capitals, which would otherwise take M and W at 8.5.
            width += 11;
        } else if ((c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80) {
            // "ö" is two bytes; the first adds 8.5, the second was skipped above.
            width += 8.5;
        } else {
            width += 7;
        }
    }
    return width;
}

LabelBox boxOf(const LayoutText& text, double textWidth) {
    double left = text.at.x;
    if (text.anchor == TextAnchor::Middle) {
        left -= textWidth / 2;
    } else if (text.anchor == TextAnchor::End) {
        left -= textWidth;
    }
    // y is the baseline and grows downwards: at (100, 50), anchored at its end and 40 wide, the
    // box runs from (60, 40) to (100, 53).
    return {left, text.at.y - ascent, left + textWidth, text.at.y + descent};
}

std::size_t characterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    for (const char c : text) {
        count += startsCharacter(c) ? 1 : 0;
    }
    return count;
}

std::string shortenedAtEnd(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Stops at the start of the first character too many, so "Höhe" cut to 2 gives "Hö…". The
        // ellipsis is added even if nothing was cut.
        if (startsCharacter(text[end]) && seen++ == characters) {
            break;
        }
    }
    std::string shortened(text.substr(0, end));
    shortened += "\xE2\x80\xA6"; // "…"
    return shortened;
}

std::string fittedLabel(std::string_view text, double room, const LabelWidth& labelWidth) {
    std::string fitted(text);
    // Each try cuts the original text, so ellipses don't pile up. At least one character stays,
    // even if it is wider than the room.
    for (std::size_t kept = characterCount(text); kept > 1 && labelWidth(fitted) > room;) {
        fitted = shortenedAtEnd(text, --kept);
    }
    return fitted;
}

} // namespace flugweg
