#include "win32/fonts.h"

namespace flugweg::win32 {
namespace {

HFONT makeFont(int height, int weight) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

} // namespace

const Fonts& Fonts::get() {
    static const Fonts fonts{makeFont(-11, FW_NORMAL), makeFont(-11, FW_BOLD),
                             makeFont(-13, FW_BOLD)};
    return fonts;
}

} // namespace flugweg::win32
