// The window's pictures as pixels, and the icon file the Windows program's resources hold.
#include "images/icon_file.h"
#include "images/window_images.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <stdexcept>

namespace flugweg::images {
namespace {

// Checks the window's pictures pixel by pixel, from the decoding of text rows through a palette to
// the finished glyphs, spin arrows and folder images. The icon tests then encode the globe as a
// sixteen colour icon file, look at chosen bytes of it, and compare the whole with the icon stored
// for the program.
int opaqueCount(const Pixels& pixels) {
    int count = 0;
    for (const std::uint32_t argb : pixels.argb) {
        count += alphaOf(argb) >= 128 ? 1 : 0;
    }
    return count;
}

TEST(PixelArt, DecodesRowsThroughThePalette) {
    constexpr PaletteEntry palette[] = {{'r', 0xFFFF0000}, {'g', 0x8000FF00}};
    constexpr std::string_view rows[] = {"r.g", "..r"};
    const Pixels pixels = decodePixelArt(palette, rows);
    EXPECT_EQ(pixels.width, 3);
    EXPECT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.argb,
              (std::vector<std::uint32_t>{0xFFFF0000, 0, 0x8000FF00, 0, 0, 0xFFFF0000}));
    EXPECT_EQ(pixels.at(-1, 0), 0u); // outside is transparent
    // One past the last column: a bare index of 1 * 3 + 3 = 6 would lie beyond the six pixels, so
    // at() has to check its range.
    EXPECT_EQ(pixels.at(3, 1), 0u);
}

TEST(PixelArt, RejectsUnknownSymbolsAndRaggedRows) {
    constexpr PaletteEntry palette[] = {{'r', 0xFFFF0000}};
    constexpr std::string_view unknown[] = {"rx"};
    constexpr std::string_view ragged[] = {"rr", "r"};
    EXPECT_THROW(decodePixelArt(palette, unknown), std::logic_error);
    EXPECT_THROW(decodePixelArt(palette, ragged), std::logic_error);
}

TEST(WindowImages, GlyphsAreSixteenSquareWithTransparentCorners) {
    for (const Pixels& glyph : {refreshGlyph(), convertGlyph()}) {
        EXPECT_EQ(glyph.width, 16);
        EXPECT_EQ(glyph.height, 16);
        EXPECT_EQ(glyph.at(0, 15), 0u);
        EXPECT_GE(opaqueCount(glyph), 20);
    }
}

TEST(WindowImages, DisabledFormIsGreyShapeOverWhiteShadow) {
    const Pixels glyph = convertGlyph();
    const Pixels grey = disabledForm(glyph);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The order decides: where shape and shadow meet, grey wins. With (5, 5) opaque and
            // (6, 6) clear in the glyph, (5, 5) turns grey and (6, 6) white. In row or column 0
            // the shadow lookup falls outside and reads transparent.
            const std::uint32_t expected = alphaOf(glyph.at(x, y)) >= 128           ? 0xFF808080
                                           : alphaOf(glyph.at(x - 1, y - 1)) >= 128 ? 0xFFFFFFFF
                                                                                    : 0;
            EXPECT_EQ(grey.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST(WindowImages, SpinArrowsPointTheirWay) {
    const Pixels up = spinArrow(true, true);
    const Pixels down = spinArrow(false, true);
    ASSERT_EQ(up.width, 9);
    ASSERT_EQ(up.height, 6);
    // The tip is one pixel wide, the base seven.
    EXPECT_EQ(alphaOf(up.at(4, 1)), 255);
    EXPECT_EQ(alphaOf(up.at(3, 1)), 0);
    EXPECT_EQ(alphaOf(up.at(1, 4)), 255);
    // Pointing down, the rows are mirrored: the tip moves from row 1 to row 4 and the base from
    // row 4 to row 1.
    EXPECT_EQ(alphaOf(down.at(4, 4)), 255);
    EXPECT_EQ(alphaOf(down.at(3, 4)), 0);
    EXPECT_EQ(alphaOf(down.at(1, 1)), 255);
}

TEST(WindowImages, ImageListHasSixDistinctImages) {
    const auto list = folderImages();
    std::set<std::vector<std::uint32_t>> distinct;
    for (const Pixels& image : list) {
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 16);
        // Equal pixels collapse into one set entry, so a repeated image lowers the count.
        distinct.insert(image.argb);
    }
    EXPECT_EQ(distinct.size(), 6u);
}

TEST(IconFile, HoldsTheGlobeInSixteenColoursWithItsMask) {
    const Pixels globe = globeIcon();
    const std::vector<std::uint8_t> file = sixteenColourIconFile(globe);
    // File header, directory entry, bitmap header, palette of 16 * 4 bytes, 32 * 32 pixels at half
    // a byte, and a mask of 32 rows of 4 bytes. It is an assertion because the fixed offsets below
    // need the full length.
    ASSERT_EQ(file.size(), 6u + 16u + 40u + 64u + 512u + 128u);
    EXPECT_EQ(file[2], 1); // an icon
    EXPECT_EQ(file[4], 1); // one picture
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    EXPECT_EQ(file[8], 16); // colours
    EXPECT_EQ(file[12], 4); // bits per pixel
    // The pixel at (16, 16) (white, in the triangle) is colour 15; the corner is masked out.
    const std::size_t colours = 22 + 40 + 64;
    // Rows are stored bottom up at 16 bytes each, so picture row 16 is stored row 15, at 126 + 240
    // = 366.
    const std::size_t row16 = colours + static_cast<std::size_t>(31 - 16) * 16;
    EXPECT_EQ(globe.at(16, 16), 0xFFFFFFFFu);
    // Two pixels share a byte, the left one in the high half: x = 16 is the high half of byte 8.
    EXPECT_EQ(file[row16 + 8] >> 4, 15);
    const std::size_t mask = colours + 512;
    // A set mask bit means transparent, and the highest bit is the leftmost pixel.
    EXPECT_EQ(file[mask + 31 * 4] & 0x80, 0x80);         // top left corner, the last row stored
    EXPECT_EQ(file[mask + (31 - 16) * 4 + 2] & 0x80, 0); // (16, 16) is opaque
}

TEST(IconFile, RejectsColoursOutsideThePalette) {
    Pixels odd{8, 1, std::vector<std::uint32_t>(8, 0xFF123456)};
    EXPECT_THROW(sixteenColourIconFile(odd), std::invalid_argument);
}

// The icon in the Windows program's resources is the one written from these pixels
// (flugweg_ico_writer rewrites it).
TEST(IconFile, ProgramIconIsCurrent) {
    // Binary mode keeps Windows from translating line ends, which would alter the bytes compared.
    std::ifstream in(FLUGWEG_PROGRAM_ICON, std::ios::binary);
    ASSERT_TRUE(in) << FLUGWEG_PROGRAM_ICON;
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, sixteenColourIconFile(globeIcon()));
}

} // namespace
} // namespace flugweg::images
