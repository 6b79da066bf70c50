/*
 * Holds two button pictures drawn as text and decodes them into pixels. Each picture is a palette,
 * which maps a character to a colour value with the alpha in its top byte, and 16 rows of 16
 * characters that refer to it. The two functions at the end pair each palette with its rows and
 * decode anew on every call.
 */
#include "images/window_images.h"

namespace flugweg::images {
namespace {

// One line per pixel row.
// clang-format off
// Smoothed edges: the palette holds the red at every partial alpha the edge needs.
constexpr PaletteEntry refreshGlyphPalette[] = {
    {'#', 0x0CD40000},
    {'@', 0x36D00000},
    {'%', 0x2CCB0000},
    {'&', 0x13C90000},
    {'*', 0x92CC0000},
    {'+', 0xE7CC0000},
    {'=', 0xFFCC0000},
    {'-', 0xDFCD0000},
    {':', 0x54CE0000},
    {';', 0x4BCC0000},
    {'o', 0xB4CC0000},
    {'x', 0x07DB0000},
    {'0', 0xCDCC0000},
    {'1', 0x61CD0000},
    {'2', 0x30CA0000},
    {'3', 0x36CB0000},
    {'4', 0xE1CC0000},
    {'5', 0x32CC0000},
    {'6', 0x8FCB0000},
    {'7', 0x04BF0000},
    {'8', 0x7F000000},
    {'9', 0xF2CC0000},
    {'a', 0xBECC0000},
    {'b', 0x15CE0000},
    {'c', 0x05CC0000},
    {'d', 0xFF000000},
    {'e', 0x6BCD0000},
    {'f', 0x21C90000},
    {'g', 0xCECC0000},
    {'h', 0x03AA0000},
    {'i', 0xD4CC0000},
    {'j', 0xF4CC0000},
    {'k', 0x60CD0000},
    {'l', 0x90CC0000},
    {'m', 0x02FF0000},
    {'n', 0x99CB0000},
    {'p', 0xF6CC0000},
    {'q', 0x1DCA0000},
    {'r', 0x62CB0000},
    {'s', 0x98220000},
    {'t', 0x951F0000},
    {'u', 0x5BCD0000},
    {'v', 0xCBCB0000},
    {'w', 0x63CB0000},
    {'y', 0x5ECB0000},
    {'z', 0xFCCC0000},
    {'A', 0xD8CC0000},
    {'B', 0x18CA0000},
};
// Every row must keep its 16 characters, and each one except "." has an entry in the palette
// above. A further shade needs a character not yet used there: the letters skip "o" and "x"
// because earlier entries have them.
constexpr std::string_view refreshGlyphRows[] = {
    ".......#@%......",
    "....&*+===-:....",
    "...;+=======ox..",
    "..;==0123==45...",
    ".&+=67.889ab....",
    ".*=0c..dde7.....",
    ".+=1...dd.......",
    "#==2...dd.......",
    "#==2...dd.......",
    ".+=1...88...f#..",
    ".*=gc..88..hijk.",
    ".&+=lc.dd.mn=pq.",
    "..;==grstuv==w..",
    "...;+======py...",
    "....&*+=zA6B....",
    ".......#x.......",
};

// The characters are local to one picture: "#" is 0xC7840000 here but 0x0CD40000 in the refresh
// palette, so rows cannot be moved between the two.
constexpr PaletteEntry convertGlyphPalette[] = {
    {'#', 0xC7840000},
    {'@', 0xFF800000},
    {'%', 0xFFCC0000},
    {'&', 0xCF860000},
    {'*', 0xEF900000},
};
// The lower eight rows mirror the upper eight, so a change to the arrow's outline has to be made
// in both halves.
constexpr std::string_view convertGlyphRows[] = {
    "................",
    "........#.......",
    "........@@......",
    "........@%@.....",
    "........@%%@....",
    ".&@@@@@@*%%%@...",
    ".@%%%%%%%%%%%@..",
    ".@%%%%%%%%%%%%@.",
    ".@%%%%%%%%%%%%@.",
    ".@%%%%%%%%%%%@..",
    ".&@@@@@@*%%%@...",
    "........@%%@....",
    "........@%@.....",
    "........@@......",
    "........#.......",
    "................",
};
// clang-format on

} // namespace

Pixels refreshGlyph() {
    return decodePixelArt(refreshGlyphPalette, refreshGlyphRows);
}

Pixels convertGlyph() {
    return decodePixelArt(convertGlyphPalette, convertGlyphRows);
}

} // namespace flugweg::images
