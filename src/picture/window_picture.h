#pragma once

// Any thread (the window's or a worker thread); the caller owns the picture returned.

#include "conversion/line_buffer.h"
#include "picture/prepared_picture.h"

namespace flugweg {

// The picture a track window shows of a log at dZ: the records as the conversion would write
// them (with the altitude the conversion chooses, from a template of its own), the ground before
// takeoff and after landing, and the flight's figures in German. All of it is worked out here,
// on whichever thread the window makes its pictures; drawing only places and paints it.
PreparedPicture windowPicture(const LineBuffer& lines, float dZ);

} // namespace flugweg
