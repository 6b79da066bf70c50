/*
 * Turns a panel's growth beyond its layout into the place of one control. Each call starts from
 * the laid-out rectangle, so rounding does not add up over repeated resizing.
 */
#include "form/window_growth.h"

#include <algorithm>

namespace flugweg {

ScreenRect grownPlace(const ScreenRect& laidOut, Growth growth, int laidOutWidth, int laidOutHeight,
                      int width, int height) {
    const int wider = std::max(0, width - laidOutWidth);
    const int taller = std::max(0, height - laidOutHeight);
    const int listTaller = taller / 2;
    ScreenRect place = laidOut;
    switch (growth) {
    case Growth::Fixed:
        break;
    case Growth::Right:
        place.left += wider;
        break;
    case Growth::TallBeside:
        place.height += listTaller;
        break;
    case Growth::TallRight:
        place.left += wider;
        place.height += listTaller;
        break;
    case Growth::FileList:
        place.width += wider;
        place.height += listTaller;
        break;
    case Growth::Below:
        place.top += listTaller;
        place.width += wider;
        break;
    case Growth::BelowRight:
        place.left += wider;
        place.top += listTaller;
        break;
    case Growth::Preview:
        place.top += listTaller;
        place.width += wider;
        // The remainder, not a second half, so no odd pixel is lost: 101 more pixels move the top
        // by 50 and add 51 to the height.
        place.height += taller - listTaller;
        break;
    case Growth::CentredOnList:
        // The list's left edge stays while its width grows, so its middle moves by half the
        // growth.
        place.left += wider / 2;
        place.top += listTaller / 2;
        break;
    }
    return place;
}

} // namespace flugweg
