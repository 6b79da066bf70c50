#pragma once

// Any thread; a MapExport owns its track and flight; writeMap writes into the caller's sink.

#include "conversion/altitude_source.h"
#include "conversion/byte_sink.h"
#include "conversion/line_buffer.h"
#include "conversion/log_conversion.h"
#include "export/flight_segments.h"
#include "export/map_format.h"
#include "export/map_writers.h"
#include "flight/log_track.h"

#include <string_view>

namespace flugweg {

// A log read once for every map format: its picture (the overlay's segments at dZ, read with the
// altitude the conversion takes for `altitude`) and its flight.
struct MapExport {
    LogTrack picture;
    ExportFlight flight;
    MapHeights heights; // the log's GNSS altitude where it has one
};

MapExport prepareMapExport(const LineBuffer& lines, float dZ, AltitudeChoice altitude);
// The same for the fixes in `keep` alone, counted in the reading `read`, as a conversion started
// with that range writes them; the task points stay those of the whole log.
MapExport prepareMapExport(const LineBuffer& lines, float dZ, AltitudeSource read, FixRange keep);
// The same for a picture made of `lines` already.
MapExport prepareMapExport(LogTrack picture, const LineBuffer& lines);

// Writes one format; `name` is the log's file name. Failures stay in the sink.
void writeMap(MapFormat format, const MapExport& map, std::string_view name, ByteSink& out,
              const MapOptions& options = {});

} // namespace flugweg
