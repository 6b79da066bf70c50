#pragma once

#include "images/pixel_art.h"
#include "images/window_images.h"

#include <QIcon>
#include <QImage>
#include <array>

namespace flugweg {

// The pictures of the window as Qt images, from the pixels every front end shows.

// The pixels as an image.
QImage qImage(const images::Pixels& pixels);

// The 16 x 16 glyphs of the two speed buttons.
QImage refreshGlyph(); // red circular arrow round an exclamation mark
QImage convertGlyph(); // red arrow pointing right

// The grey, embossed form a glyph takes on a disabled button: the glyph's shape in dark grey
// over a white copy moved one pixel down and right.
QImage disabledGlyph(const QImage& glyph);

// A button icon whose disabled mode shows the glyph's grey form.
QIcon glyphIcon(const QImage& glyph);

// The small arrows of a spin button, 9 x 6.
QImage spinArrowImage(bool up, bool enabled);

// The six 16 x 16 images of the tree and the drive list, in the order of NodeImage.
std::array<QImage, 6> folderImageSet();

// The program's icon: a 32 x 32 globe with a white triangle, in the 16 colours of the
// standard VGA palette.
QImage globeIconImage();

} // namespace flugweg
