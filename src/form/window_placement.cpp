/*
 * Computes a place for a window beside the main one from the free room on either side, without
 * asking the system anything.
 */
#include "form/window_placement.h"

#include <algorithm>

namespace flugweg {

int usefulWidth(int wantedWidth, int minimumWidth) {
    return std::max(minimumWidth, wantedWidth / 2);
}

ScreenRect placeBeside(const ScreenRect& mainWindow, const ScreenRect& workArea, int wantedWidth,
                       int wantedHeight, int minimumWidth) {
    ScreenRect placed;
    // std::clamp needs a lower bound no greater than the upper one, hence the std::max around the
    // upper bounds here and below.
    placed.height = std::clamp(wantedHeight, 0, std::max(workArea.height, 0));
    placed.top = std::clamp(mainWindow.top, workArea.top,
                            std::max(workArea.top, workArea.bottom() - placed.height));

    const int wanted = std::clamp(wantedWidth, 0, std::max(workArea.width, 0));
    // Capped at `wanted`, or a free area narrower than the useful width could not count as enough
    // room.
    const int useful = std::min(usefulWidth(wantedWidth, minimumWidth), wanted);
    const int roomRight = std::clamp(workArea.right() - std::max(mainWindow.right(), workArea.left),
                                     0, std::max(workArea.width, 0));
    const int roomLeft = std::clamp(std::min(mainWindow.left, workArea.right()) - workArea.left, 0,
                                    std::max(workArea.width, 0));
    const bool right = wanted <= roomRight || (wanted > roomLeft && roomRight >= roomLeft);
    const int room = right ? roomRight : roomLeft;
    // With 800 wanted, a minimum of 300 and 500 free on the right against 100 on the left, the
    // useful width is 400 and the window becomes 500 wide.
    if (room >= useful) { // beside, narrowed to the room where the wanted width does not fit
        placed.width = std::min(wanted, room);
        placed.left =
            right ? workArea.right() - roomRight : workArea.left + roomLeft - placed.width;
    } else { // over the main window's side towards the larger room, at the screen's edge
        placed.width = wanted;
        placed.left = right ? workArea.right() - placed.width : workArea.left;
    }
    return placed;
}

} // namespace flugweg
