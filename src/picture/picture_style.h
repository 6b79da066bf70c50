#pragma once

// Constants: any thread.

#include "conversion/segmentation.h"

#include <cstdint>

namespace flugweg {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The colours of a picture, the same in the window and in an SVG. Orange and blue stay apart
// also for the common forms of colour blindness.
inline constexpr Rgb climbColour{0xE6, 0x61, 0x00};
inline constexpr Rgb glideColour{0x1A, 0x5F, 0xB4};
inline constexpr Rgb taskColour{0x00, 0x00, 0x00};
inline constexpr Rgb gridColour{0xD0, 0xD0, 0xD0};
inline constexpr Rgb textColour{0x40, 0x40, 0x40};
inline constexpr Rgb groundColour{0xA8, 0xA8, 0xA8}; // the track before takeoff, after landing
inline constexpr Rgb groundShade{0xEE, 0xEE, 0xEE};  // their time on the barogram

inline constexpr Rgb passColour(PassMode pass) noexcept {
    return pass == PassMode::Climb ? climbColour : glideColour;
}

inline constexpr double lineWidth = 1.5;    // of the SVG's lines; the window draws whole pixels
inline constexpr double taskMarkRadius = 4; // pixels

// Everything a picture's look is made of, in one place: the colours above, the widths of its
// lines and the fonts of its texts. A document and a window differ only where a window draws
// whole pixels.
struct PictureLook {
    double trackWidth;        // the records' lines and the track on the ground
    double sampleWidth = 3;   // a pass's line in the legend
    double scaleBarWidth = 2; // the map's scale bar
    double ruleWidth = 1;     // the barogram's grid, takeoff and landing
    double markRadius = taskMarkRadius;
    double titleFontPixels = 13; // bold; the labels' font is PictureLayout::fontPixels
    Rgb messageColour;           // of "nothing to draw"
    Rgb paper{0xFF, 0xFF, 0xFF}; // the background, and a task point's inside
};

// An SVG document: lines of fractional width, a message in the text's default black.
inline constexpr PictureLook documentLook{.trackWidth = lineWidth, .messageColour = {0, 0, 0}};
// A window: lines one whole pixel wide.
inline constexpr PictureLook screenLook{.trackWidth = 1, .messageColour = textColour};

} // namespace flugweg
