#pragma once

// Any thread; the caller owns the SVG text returned.

#include "picture/drawing.h"
#include "picture/prepared_picture.h"
#include "picture/track_drawing.h"

#include <string>
#include <vector>

namespace flugweg {

// A standalone SVG document of the picture: a title and legend line, the map with one path per
// record coloured by pass (the glide records, then the climb records drawn over them, each in
// record order) and the task points, and the barogram below it, drawn alike. Where the picture
// has a flight, the track on the ground is grey, its time shaded on the barogram, and takeoff and
// landing are marked there. The figures follow below.
// Texts are read as logTextAsUtf8 reads them.
std::string pictureSvg(const PreparedPicture& prepared, const SvgCaptions& captions,
                       double width = 960, double height = 800);

// A standalone SVG document of a drawing: each group a <g> with the style its shapes share, each
// shape an element with what it has of its own; coordinates to a tenth of a pixel.
std::string svgDocument(const Drawing& drawing);

} // namespace flugweg
