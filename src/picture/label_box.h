#pragma once

// Any thread (a LabelWidth: the thread that lays out); the caller owns the strings returned.

#include <functional>
#include <string>
#include <string_view>

namespace flugweg {

struct LayoutText;

// How wide a label is drawn, in pixels, at the picture's label size: the front end's font
// measures it. Texts are UTF-8.
using LabelWidth = std::function<double(std::string_view text)>;

// A width for where no font is at hand (an SVG, drawn by whatever viewer opens it): generous
// for a sans-serif face at the label size, so that a label placed by it keeps clear in any.
double estimatedLabelWidth(std::string_view text);

// The rectangle a label or mark covers, in pixels (y down).
struct LabelBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // Boxes that only touch do not overlap.
    bool overlaps(const LabelBox& other) const noexcept {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool inside(const LabelBox& area) const noexcept {
        return left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom;
    }
};

// The box of a text on its baseline: from the tallest letter's top to the lowest descender's
// bottom at the label size.
LabelBox boxOf(const LayoutText& text, double textWidth);

// `text` cut at its end to `characters` characters (not bytes) followed by "…".
std::string shortenedAtEnd(std::string_view text, std::size_t characters);
// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view text) noexcept;
// `text` as it is where `labelWidth` finds it no wider than `room`, else cut at its end with "…"
// to the most characters that fit (one at least).
std::string fittedLabel(std::string_view text, double room, const LabelWidth& labelWidth);

} // namespace flugweg
