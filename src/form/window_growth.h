#pragma once

#include "form/window_placement.h"

namespace flugweg {

// How a control of the main window's panel follows when the window is made larger than its
// laid-out size. The file list and the preview take the extra room: the list the extra width
// and half the extra height, the preview the extra width and the other half; the tree and the
// target folder list beside the list grow as tall as it does. Every other control keeps its
// place relative to its corner of the window: those right of the file list move right with its
// right edge, those below it move down with its bottom edge.
enum class Growth {
    Fixed,         // top left: headings, "Refresh", the search mask and its buttons
    Right,         // right of the list, at the top: convert button, settings, drive list
    TallBeside,    // left of the list in its row: the folder tree
    TallRight,     // right of the list in its row: the target folder list
    FileList,      // wider and taller
    Below,         // below the list on the left, as wide as the row: the source folder caption
    BelowRight,    // below the list on the right: the target folder caption
    Preview,       // below them, across the panel: wider, lower and taller
    CentredOnList, // the search animation, over the list's middle
};

// Where a control laid out at `laidOut` goes in a panel `width` × `height` laid out as
// `laidOutWidth` × `laidOutHeight`. A panel smaller than its layout leaves every control at its
// laid-out place (the window clips them).
ScreenRect grownPlace(const ScreenRect& laidOut, Growth growth, int laidOutWidth, int laidOutHeight,
                      int width, int height);

} // namespace flugweg
