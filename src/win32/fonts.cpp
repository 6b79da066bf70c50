/*
 * Makes the window's three fonts on the first call of get and hands out the same shared handles
 * afterwards, so callers must not delete them.
 */
#include "win32/fonts.h"

#include "form/main_window_layout.h"

namespace flugweg::win32 {
namespace {

HFONT makeFont(FontLook look) {
    // A negative height asks for the character height without internal leading: 11 pixels are
    // passed as -11.
    return CreateFontW(-look.pixels, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

} // namespace

const Fonts& Fonts::get() {
    static const Fonts fonts{makeFont(main_window::windowFont), makeFont(main_window::boldFont),
                             makeFont(main_window::headingFont)};
    return fonts;
}

} // namespace flugweg::win32
