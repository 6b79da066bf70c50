#pragma once

#include "images/pixel_art.h"

#include <array>

namespace flugweg::images {

// The pictures of the window, kept as pixels in the source rather than loaded, so that nothing
// is shipped beside the program.

// The 16 x 16 glyphs of the two speed buttons.
Pixels refreshGlyph(); // red circular arrow round an exclamation mark
Pixels convertGlyph(); // red arrow pointing right

// The six 16 x 16 images of the tree and the drive list, in the order of the form layer's
// NodeImage: closed folder, hard disk, CD-ROM, network drive, floppy, open folder.
std::array<Pixels, 6> folderImages();

// The program's icon: a 32 x 32 globe with a white triangle, in the 16 colours of the standard
// VGA palette.
Pixels globeIcon();

} // namespace flugweg::images
