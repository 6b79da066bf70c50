#pragma once

#include "images/pixel_art.h"
#include "platform/drives.h"

#include <array>

namespace flugweg::images {

// The pictures of the window, kept as pixels in the source rather than loaded, so that nothing
// is shipped beside the program.

// The 16 x 16 glyphs of the two speed buttons.
Pixels refreshGlyph(); // red circular arrow round an exclamation mark
Pixels convertGlyph(); // red arrow pointing right

// The six 16 x 16 images of the tree and the drive list, in this order.
enum ImageListIndex : int {
    ClosedFolderImage = 0,
    HardDiskImage = 1,
    CdRomImage = 2,
    NetworkDriveImage = 3,
    FloppyImage = 4,
    OpenFolderImage = 5,
};
std::array<Pixels, 6> imageList1();

// The image a drive of this kind shows with; a RAM disk looks like a hard disk.
int driveImage(platform::DriveKind kind);

// The program's icon: a 32 x 32 globe with a white triangle, in the 16 colours of the standard
// VGA palette.
Pixels globeIcon();

} // namespace flugweg::images
