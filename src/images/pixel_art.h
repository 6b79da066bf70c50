#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace flugweg::images {

// A picture of width x height pixels, row by row from the top, each 0xAARRGGBB with the colour
// not premultiplied by its alpha; 0 is transparent.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t at(int x, int y) const noexcept {
        return x >= 0 && y >= 0 && x < width && y < height
                   ? argb[static_cast<std::size_t>(y * width + x)]
                   : 0;
    }
};

constexpr std::uint8_t alphaOf(std::uint32_t argb) noexcept {
    return static_cast<std::uint8_t>(argb >> 24);
}

// A picture written as text: one character per pixel, "." transparent, the others from the
// palette, so that the pixels can be read and changed in the source.
struct PaletteEntry {
    char symbol;
    std::uint32_t argb;
};
Pixels decodePixelArt(std::span<const PaletteEntry> palette,
                      std::span<const std::string_view> rows);

// The grey, embossed form a glyph takes on a disabled button: the glyph's shape in dark grey
// over a white copy moved one pixel down and right.
Pixels disabledForm(const Pixels& glyph);

// The small arrows of a spin button, 9 x 6: rows of 1, 3, 5 and 7 black pixels.
Pixels spinArrow(bool up, bool enabled);

} // namespace flugweg::images
