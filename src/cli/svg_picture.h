#pragma once

#include "cli/options.h"

namespace flugweg::cli {

// Draws the one log of `options.inputs` at `options.dZ` into the SVG file `options.svgPath`,
// written whole or not at all. Returns the exit status.
int drawPicture(const Options& options);

} // namespace flugweg::cli
