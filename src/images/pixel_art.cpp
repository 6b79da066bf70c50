/*
 * Makes small pictures in memory, from text or by calculation. decodePixelArt looks up each
 * character in a palette, spinArrow sets its pixels directly, and disabledForm derives a grey
 * picture from a finished one; spinArrow uses it for its disabled arrows.
 */
#include "images/pixel_art.h"

#include <algorithm>
#include <stdexcept>

namespace flugweg::images {

Pixels decodePixelArt(std::span<const PaletteEntry> palette,
                      std::span<const std::string_view> rows) {
    Pixels pixels;
    pixels.height = static_cast<int>(rows.size());
    pixels.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width * pixels.height));
    for (const std::string_view row : rows) {
        if (static_cast<int>(row.size()) != pixels.width) {
            throw std::logic_error("pixel art rows of different widths");
        }
        for (const char symbol : row) {
            // Tested before the palette, so an entry for '.' would have no effect.
            if (symbol == '.') {
                pixels.argb.push_back(0);
                continue;
            }
            // The first entry wins if a symbol occurs twice.
            const auto entry =
                std::find_if(palette.begin(), palette.end(),
                             [symbol](const PaletteEntry& e) { return e.symbol == symbol; });
            if (entry == palette.end()) {
                throw std::logic_error("pixel art symbol not in its palette");
            }
            pixels.argb.push_back(entry->argb);
        }
    }
    return pixels;
}

Pixels disabledForm(const Pixels& glyph) {
    constexpr std::uint32_t grey = 0xFF808080;
    constexpr std::uint32_t white = 0xFFFFFFFF;
    Pixels form{glyph.width, glyph.height, std::vector<std::uint32_t>(glyph.argb.size(), 0)};
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            std::uint32_t& out = form.argb[static_cast<std::size_t>(y * glyph.width + x)];
            // The shape goes before its shadow, so white appears only where the glyph itself is
            // transparent. For the top row and left column at() is asked for a pixel outside and
            // gives 0.
            if (alphaOf(glyph.at(x, y)) >= 128) {
                out = grey;
            } else if (alphaOf(glyph.at(x - 1, y - 1)) >= 128) {
                out = white;
            }
        }
    }
    return form;
}

Pixels spinArrow(bool up, bool enabled) {
    Pixels arrow{9, 6, std::vector<std::uint32_t>(9 * 6, 0)};
    for (int row = 0; row < 4; ++row) {
        // The tip is row 0: at y = 1 pointing up, at y = 4 pointing down. The free border leaves
        // room for the shadow, which reaches x = 8 and y = 5.
        const int y = up ? 1 + row : 4 - row;
        for (int x = 4 - row; x <= 4 + row; ++x) {
            arrow.argb[static_cast<std::size_t>(y * 9 + x)] = 0xFF000000;
        }
    }
    return enabled ? arrow : disabledForm(arrow);
}

} // namespace flugweg::images
