#pragma once

// Any thread; the caller owns the SVG text returned.

#include "picture/prepared_picture.h"

#include <string>
#include <vector>

namespace flugweg {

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

// A standalone SVG document of the picture: a title and legend line, the map with one path per
// record coloured by pass (the glide records, then the climb records drawn over them, each in
// record order) and the task points, and the barogram below it, drawn alike. Where the picture
// has a flight, the track on the ground is grey, its time shaded on the barogram, and takeoff and
// landing are marked there. The figures follow below.
// Texts are read as logTextAsUtf8 reads them.
std::string pictureSvg(const PreparedPicture& prepared, const SvgCaptions& captions,
                       double width = 960, double height = 800);

} // namespace flugweg
