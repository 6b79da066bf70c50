/*
 * Holds six small pictures as text and decodes them on request. Each has a palette that gives its
 * characters a colour and a table of rows, and folderImages passes these pairs to decodePixelArt,
 * which returns the pixels. The tables are constants, but the decoding happens anew at each call,
 * so a stray character or a row of the wrong length shows up as an exception then and not when
 * compiling.
 */
#include "images/window_images.h"

namespace flugweg::images {
namespace {

// One line per pixel row.
// clang-format off
constexpr PaletteEntry closedFolderPalette[] = {
    {'#', 0xFFA07800},
    {'@', 0xFFFFD640},
    {'%', 0xFFFFEC96},
};
// The number of strings is the height and their length the width. The decoder only compares the
// rows with each other, so the 16 x 16 size rests on the drawings. The single row of '%' is a
// light edge along the top of the front.
constexpr std::string_view closedFolderRows[] = {
    "................",
    "................",
    "................",
    ".######.........",
    ".#@@@@@########.",
    ".#%%%%%%%%%%%%#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".##############.",
    "................",
    "................",
};

// Characters have a meaning only within their own palette: '#' is brown in the folders and dark
// grey here. The leading FF is the alpha; without it a colour would count as transparent.
constexpr PaletteEntry hardDiskPalette[] = {
    {'#', 0xFF404040},
    {'@', 0xFFFFFFFF},
    {'%', 0xFFC0C0C0},
    {'&', 0xFF00C000},
    {'*', 0xFF808080},
};
// '@' lights the upper edge, '&' is a single green lamp and '*' a slot.
constexpr std::string_view hardDiskRows[] = {
    "................",
    "................",
    "................",
    "................",
    "................",
    ".###############",
    ".#@@@@@@@@@@@@%#",
    ".#%%%%%%%%%%%%%#",
    ".#%%%%%%%%%&%%%#",
    ".#%******%%%%%%#",
    ".#%%%%%%%%%%%%%#",
    ".#%%%%%%%%%%%%%#",
    ".###############",
    "................",
    "................",
    "................",
};

constexpr PaletteEntry cdRomDrivePalette[] = {
    {'#', 0xFF808080},
    {'@', 0xFFE0E0F0},
    {'%', 0xFFFFFFFF},
    {'&', 0xFF404040},
    {'*', 0xFFC0C0C0},
    {'+', 0xFFFFA000},
};
// The disc fills the upper eight rows and the drive's case starts right below it, hiding the
// disc's lower edge.
constexpr std::string_view cdRomDriveRows[] = {
    "......#####.....",
    ".....#@@@@@#....",
    "....#@@@@@@@#...",
    "...#@@@@@@@@@#..",
    "...#@@@@#@@@@#..",
    "...#@@@#%#@@@#..",
    "...#@@@@#@@@@#..",
    "...#@@@@@@@@@#..",
    ".&&&&&&&&&&&&&&&",
    ".&%%%%%%%%%%%%*&",
    ".&*********+***&",
    ".&*######******&",
    ".&*************&",
    ".&*************&",
    ".&&&&&&&&&&&&&&&",
    "................",
};

// The first five entries equal those of the hard disk; '+' adds the green of the cable.
constexpr PaletteEntry networkDrivePalette[] = {
    {'#', 0xFF404040},
    {'@', 0xFFFFFFFF},
    {'%', 0xFFC0C0C0},
    {'&', 0xFF00C000},
    {'*', 0xFF808080},
    {'+', 0xFF006000},
};
// The case is the hard disk's, row for row, moved up by three rows to make room for the cable. A
// change to one drawing has to be repeated in the other if they are to stay alike.
constexpr std::string_view networkDriveRows[] = {
    "................",
    "................",
    ".###############",
    ".#@@@@@@@@@@@@%#",
    ".#%%%%%%%%%%%%%#",
    ".#%%%%%%%%%&%%%#",
    ".#%******%%%%%%#",
    ".#%%%%%%%%%%%%%#",
    ".#%%%%%%%%%%%%%#",
    ".###############",
    "........+.......",
    "........+.......",
    "........+.......",
    ".++++++++++++++.",
    ".++++++++++++++.",
    "................",
};

constexpr PaletteEntry floppyDrivePalette[] = {
    {'#', 0xFF000000},
    {'@', 0xFF808080},
    {'%', 0xFF202060},
    {'&', 0xFFC0C0C0},
    {'*', 0xFFFFFFFF},
};
// The light block at the top is the metal shutter, the white one below it the label.
constexpr std::string_view floppyDriveRows[] = {
    "................",
    ".###@@@@@@@@##..",
    ".#%%@&&&%%&@%%#.",
    ".#%%@&&&%%&@%%#.",
    ".#%%@&&&&&&@%%#.",
    ".#%%@@@@@@@@%%#.",
    ".#%%%%%%%%%%%%#.",
    ".#%%%%%%%%%%%%#.",
    ".#%@@@@@@@@@@%#.",
    ".#%@********@%#.",
    ".#%@********@%#.",
    ".#%@********@%#.",
    ".#%@********@%#.",
    ".#%@********@%#.",
    ".##@@@@@@@@@@##.",
    "................",
};

// Same colours as the closed folder, so that the two look like one folder in two states.
constexpr PaletteEntry openFolderPalette[] = {
    {'#', 0xFFA07800},
    {'@', 0xFFFFD640},
    {'%', 0xFFFFEC96},
};
// The back keeps the outline of the closed folder in its upper rows; the front, filled with '%',
// leans over it and reaches the last column in its top row.
constexpr std::string_view openFolderRows[] = {
    "................",
    "................",
    "................",
    ".######.........",
    ".#@@@@@########.",
    ".#@@@@@@@@@@@@#.",
    ".#@@@@@@@@@@@@#.",
    ".#@@############",
    ".#@#%%%%%%%%%%#.",
    ".#@#%%%%%%%%%%#.",
    ".##%%%%%%%%%%##.",
    ".##%%%%%%%%%%##.",
    ".#%%%%%%%%%%#@#.",
    ".##############.",
    "................",
    "................",
};
// clang-format on

} // namespace

// Callers tell the pictures apart by position alone, so a new order here changes which picture is
// shown. With fewer than six entries the rest would be empty pictures without a compiler error.
std::array<Pixels, 6> folderImages() {
    return {decodePixelArt(closedFolderPalette, closedFolderRows),
            decodePixelArt(hardDiskPalette, hardDiskRows),
            decodePixelArt(cdRomDrivePalette, cdRomDriveRows),
            decodePixelArt(networkDrivePalette, networkDriveRows),
            decodePixelArt(floppyDrivePalette, floppyDriveRows),
            decodePixelArt(openFolderPalette, openFolderRows)};
}

} // namespace flugweg::images
