#pragma once

// Any thread; a MapSource borrows what it names for the call; output goes to the caller's sink.

#include "conversion/byte_sink.h"
#include "export/flight_segments.h"
#include "flight/log_track.h"

#include <string_view>

namespace flugweg {

// One log for the map formats: its picture at the overlay's dZ and altitude reading, the flight
// and figures of that picture, and the name the documents carry (bytes as the log's name has
// them, in any encoding).
struct MapSource {
    const LogTrack& picture;
    const ExportFlight& flight;
    std::string_view name;
};

// KML 2.2 for Google Earth: a folder "Steigen" and a folder "Gleiten" with a line per segment in
// the track window's colours and its figures in the balloon, the whole flight as one gx:Track
// with the fix times (a plain line for a log without a date), and the takeoff, the landing, the
// strongest climb and the task points as places. Altitudes are absolute, those dZ was measured
// on. Write failures stay in the sink.
void writeKml(const MapSource& source, ByteSink& out);

// GPX 1.1: one track of the log with a track segment per climb or glide (its name in the
// segment's extensions, as GPX 1.1 names no segment), points with elevation and (where the log
// has a date) time, and the task points as waypoints.
void writeGpx(const MapSource& source, ByteSink& out);

} // namespace flugweg
