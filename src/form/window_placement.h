#pragma once

namespace flugweg {

// A rectangle on the screen in pixels; right and bottom are one past the last pixel.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const noexcept { return left + width; }
    int bottom() const noexcept { return top + height; }
    bool operator==(const ScreenRect&) const = default;
};

// Where the track picture's window goes (its frame included): always inside the screen's free
// area (`workArea`, without task bars and docks), at a useful size. Beside the main window where
// the wanted width fits, right of it first, else left; else on the side with more room, narrowed
// to that room where it still has the useful width (usefulWidth). Where neither side has that
// much, the window keeps its wanted width and goes over the main window's side towards the larger
// room, at the free area's edge, so that the main window's other side stays in view. The width
// and height are the wanted ones as far as the free area has them; the top is level with the main
// window's where the height fits below it.
ScreenRect placeBeside(const ScreenRect& mainWindow, const ScreenRect& workArea, int wantedWidth,
                       int wantedHeight, int minimumWidth);

// The narrowest a window placed beside is made: half the wanted width, at least `minimumWidth`.
int usefulWidth(int wantedWidth, int minimumWidth);

} // namespace flugweg
