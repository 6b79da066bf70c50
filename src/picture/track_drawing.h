#pragma once

#include "picture/drawing.h"
#include "picture/figure_layout.h"
#include "picture/label_box.h"
#include "picture/legend_layout.h"
#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"

#include <string>
#include <vector>

namespace flugweg {

// The drawing of a log's picture, made once here for the SVG document and both windows, which
// only paint it. Each part of the picture (legend, map, task points, scale bar, barogram with
// its grid, takeoff and landing, labels, figures) is turned into shapes in one place only:
// whatever a new part adds to the picture, it adds in pictureShapes. Any thread may call these;
// the caller owns what they return.

// The texts of a picture's SVG; the numbers are filled in by the writer.
struct SvgCaptions {
    std::string title; // e.g. the log's name
    std::string climb = "climb";
    std::string glide = "glide";
    std::string taskPoint = "task point";
    // Over the barogram: what dZ is measured on, for a log read with either altitude.
    std::string pressureAltitude = "pressure altitude";
    std::string gnssAltitude = "GNSS altitude (no pressure altitude in the log)";
    std::string noPositions = "nothing to draw: this log gives no segment of two points";
    std::string takeoff = "takeoff";
    std::string landing = "landing";
    // Lines of text below the picture, such as the flight's figures; the document grows by them.
    std::vector<std::string> figures = {};
};

// The texts the caller gives a fitted picture: the barogram's title, the captions of takeoff
// and landing, and what stands in for a picture with nothing to draw.
struct PictureTexts {
    std::string barogramTitle;
    std::string takeoff;
    std::string landing;
    std::string noPositions;
};

// The shapes of a fitted picture, its top left at the origin, in painting order: the map's
// records (glides, then climbs over them) with the ground drawn grey over them, the task points
// and their names, the scale bar; the barogram's time on the ground shaded, its grid, its
// records, takeoff and landing marked; the labels. A picture with nothing to draw shows
// `texts.noPositions` in its middle instead.
void pictureShapes(Drawing& drawing, const PreparedPicture& prepared, const PictureLayout& layout,
                   const PictureTexts& texts, const PictureLook& look);

// A legend's marks and captions, at the origin.
void legendShapes(Drawing& drawing, const LegendLayout& legend, const PictureLook& look);

// The picture as the SVG document shows it, width x height with the figures' lines below: a
// title and the legend, then the picture fitted into the rest, labels measured by estimate.
Drawing documentDrawing(const PreparedPicture& prepared, const SvgCaptions& captions, double width,
                        double height);

// The picture as a track window shows it in width x height pixels, labels measured by
// `labelWidth` (the window's font): the legend on top, the flight's figures at the bottom as
// many as leave the picture room for its map and barogram, the picture between them.
struct TrackWindowDrawing {
    LegendLayout legend;
    FigureLayout figures;
    PictureLayout layout; // between the legend and the figures
    Drawing drawing;
};
TrackWindowDrawing trackWindowDrawing(const PreparedPicture& prepared, double width, double height,
                                      const LabelWidth& labelWidth);

// The window's words for what the picture of an empty log stands in for.
inline constexpr const char* windowNoPositionsText =
    "Nichts zu zeichnen: dieses Log ergibt kein Segment aus zwei Punkten.";

} // namespace flugweg
