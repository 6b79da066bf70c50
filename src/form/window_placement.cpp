#include "form/window_placement.h"

#include <algorithm>

namespace flugweg {

ScreenRect placeBeside(const ScreenRect& mainWindow, const ScreenRect& workArea, int wantedWidth,
                       int wantedHeight, int minimumWidth) {
    ScreenRect placed;
    placed.height = std::min(wantedHeight, workArea.height);
    placed.top = std::clamp(mainWindow.top, workArea.top,
                            std::max(workArea.top, workArea.bottom() - placed.height));

    const int roomRight =
        std::max(0, workArea.right() - std::max(mainWindow.right(), workArea.left));
    const int roomLeft = std::max(0, std::min(mainWindow.left, workArea.right()) - workArea.left);
    const bool right =
        wantedWidth <= roomRight || (wantedWidth > roomLeft && roomRight >= roomLeft);
    const int room = right ? roomRight : roomLeft;
    placed.width = std::min(wantedWidth, std::max(room, minimumWidth));
    placed.width = std::min(placed.width, workArea.width);
    if (placed.width <= room) {
        placed.left = right ? workArea.right() - roomRight : mainWindow.left - placed.width;
    } else { // no side has room enough: at that side's screen edge
        placed.left = right ? workArea.right() - placed.width : workArea.left;
    }
    return placed;
}

} // namespace flugweg
