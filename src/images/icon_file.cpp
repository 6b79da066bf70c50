/*
 * Turns a picture into the bytes of a Windows icon file in memory. sixteenColourIconFile checks
 * the size, works out the padded row lengths, then appends the directory, the bitmap header, the
 * palette, the colour rows and the mask rows to one vector. Nothing is patched afterwards, so the
 * sizes must be known first and the order of the appends is the file format itself. opaque decides
 * for both bitmaps which pixels are seen, and paletteIndex throws for a visible colour outside the
 * palette.
 */
#include "images/icon_file.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace flugweg::images {
namespace {

// 0xRRGGBB. A pixel is stored as its position here, so the order must match the table written to
// the file, and black must stay first because masked pixels are given index 0.
constexpr std::array<std::uint32_t, 16> vgaPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr std::size_t iconDirSize = 6;
constexpr std::size_t iconDirEntrySize = 16;
constexpr std::size_t bitmapInfoHeaderSize = 40;
constexpr std::size_t paletteSize = vgaPalette.size() * 4;

// Low byte first, as the format wants: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The alpha byte is dropped before the search, so 0xFFFF0000 and 0x80FF0000 both give 9.
std::uint8_t paletteIndex(std::uint32_t argb) {
    const auto found = std::find(vgaPalette.begin(), vgaPalette.end(), argb & 0xFFFFFF);
    if (found == vgaPalette.end()) {
        throw std::invalid_argument("icon pixel outside the 16-colour palette");
    }
    return static_cast<std::uint8_t>(found - vgaPalette.begin());
}

bool opaque(std::uint32_t argb) {
    return alphaOf(argb) >= 128;
}

} // namespace

std::vector<std::uint8_t> sixteenColourIconFile(const Pixels& pixels) {
    const auto width = static_cast<std::uint32_t>(pixels.width);
    const auto height = static_cast<std::uint32_t>(pixels.height);
    // The directory holds each side in one byte. A negative side turns into a huge unsigned number
    // and fails here too.
    if (width == 0 || height == 0 || width > 255 || height > 255 || width % 8 != 0) {
        throw std::invalid_argument("icon size not storable");
    }
    // Rows are padded to 4 bytes: 4 bits a pixel for the colours, 1 bit for the mask.
    const std::uint32_t colourRow = (width / 2 + 3) / 4 * 4;
    // A width of 32 gives 16 bytes of colour and 4 of mask; a width of 8 needs only 1 mask byte
    // but still takes 4.
    const std::uint32_t maskRow = (width / 8 + 3) / 4 * 4;
    // Header and palette count as part of the picture: 32 x 32 gives 40 + 64 + 20 * 32 = 744.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(bitmapInfoHeaderSize + paletteSize) +
                                    (colourRow + maskRow) * height;

    std::vector<std::uint8_t> out;
    out.reserve(iconDirSize + iconDirEntrySize + imageSize);
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, 1); // one picture
    out.push_back(static_cast<std::uint8_t>(width));
    out.push_back(static_cast<std::uint8_t>(height));
    out.push_back(16); // colours
    out.push_back(0);
    put16(out, 1); // planes
    put16(out, 4); // bits per pixel
    put32(out, imageSize);
    // The picture starts right behind the directory and its one entry, at byte 22.
    put32(out, static_cast<std::uint32_t>(iconDirSize + iconDirEntrySize));

    put32(out, bitmapInfoHeaderSize);
    put32(out, width);
    put32(out, height * 2); // the colours and the mask, one above the other
    put16(out, 1);
    put16(out, 4);
    put32(out, 0); // no compression
    put32(out, (colourRow + maskRow) * height);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (const std::uint32_t rgb : vgaPalette) {
        put32(out, rgb); // blue, green, red, 0
    }

    // Both bitmaps bottom row first. A masked pixel has colour 0, so it shows what is beneath.
    for (int y = pixels.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t argb = pixels.at(x, y);
            // Colours under transparent pixels are not looked up, so they need not be in the
            // palette.
            const std::uint8_t index = opaque(argb) ? paletteIndex(argb) : 0;
            // Two pixels share a byte, the left one in the high half: indices 9 and 15 give 0x9F.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = pixels.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < pixels.width; ++x) {
            if (!opaque(pixels.at(x, y))) {
                // A set bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20
                // in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace flugweg::images
