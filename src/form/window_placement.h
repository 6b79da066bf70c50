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

// Where the track picture's window goes (its frame included): beside the main window inside the
// screen's free area (`workArea`, without task bars and docks), never over the main window nor
// past the screen's edge. Right of the main window where the wanted width fits, else left of it,
// else on the side with more room, narrowed to that room but not below `minimumWidth`; only a
// screen too narrow for even that puts it over the main window, at the screen's edge. The height
// is the wanted one as far as the screen has it, its top level with the main window's where it
// fits.
ScreenRect placeBeside(const ScreenRect& mainWindow, const ScreenRect& workArea, int wantedWidth,
                       int wantedHeight, int minimumWidth);

} // namespace flugweg
