#pragma once

#include "images/pixel_art.h"

#include <cstdint>
#include <vector>

namespace flugweg::images {

// A Windows icon file (.ico) holding one picture in the 16 colours of the standard VGA palette,
// its transparent pixels masked out. Every opaque pixel must be one of those colours; the
// picture's sides at most 255 and a multiple of 8.
std::vector<std::uint8_t> sixteenColourIconFile(const Pixels& pixels);

} // namespace flugweg::images
