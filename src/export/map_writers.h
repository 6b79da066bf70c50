#pragma once

// Any thread; a MapSource borrows what it names for the call; output goes to the caller's sink.

#include "conversion/altitude_source.h"
#include "conversion/byte_sink.h"
#include "export/flight_segments.h"
#include "flight/log_track.h"

#include <string>
#include <string_view>
#include <vector>

namespace flugweg {

// The heights a map draws the fixes at: the log's GNSS altitude where it has one (heights above
// sea level, as the map's ground is), else the altitude the picture was read with.
struct MapHeights {
    std::vector<float> byStep; // by step of the picture; empty: the picture's own altitudes
    AltitudeSource source = AltitudeSource::Pressure;

    float at(const LogTrack& picture, std::uint32_t step) const noexcept {
        return byStep.empty() ? picture.steps[step].altitude : byStep[step];
    }
};

// What a caller may add to the map formats.
struct MapOptions {
    bool extrude = false; // KML: a curtain from each segment down to the ground
    // Further KML folders, each a complete "<Folder>…</Folder>" in UTF-8 with its texts escaped
    // (xmlText), written after the flight's own folders.
    std::vector<std::string> extraKmlFolders;
};

// One log for the map formats: its picture at the overlay's dZ and altitude reading, the flight
// and figures of that picture, the heights to draw, and the name the documents carry (bytes as
// the log's name has them, in any encoding).
struct MapSource {
    const LogTrack& picture;
    const ExportFlight& flight;
    const MapHeights& heights;
    std::string_view name;
    const MapOptions& options;
};

// KML 2.2 for Google Earth: a document named by pilot, glider and date that opens on the flight;
// a folder "Steigen" with a line per climb coloured by its climb rate (its legend in the
// folder's description) and a folder "Gleiten" with a line per glide, each with a one-line
// snippet, a table of its figures and its time span; the whole flight as one gx:Track with the
// fix times (a plain line for a log without a date); the task as a line and turnpoints on the
// ground; the takeoff, the landing and the strongest climb as places. The segments hold only the
// log's fixes, drawn at `heights`. Write failures stay in the sink.
void writeKml(const MapSource& source, ByteSink& out);

// GPX 1.1: a track per flight with its climbs and glides as track segments in the order flown
// (a segment's name in its extensions, as GPX 1.1 names no segment), points with elevation and
// (where the log has a date) time, and the task as a route through its turnpoints.
void writeGpx(const MapSource& source, ByteSink& out);

// The KML as "doc.kml" in a zip archive (KMZ), deflated; throws std::runtime_error where the
// archive cannot be made or the build has no zip library (kmzWritten false).
void writeKmz(const MapSource& source, ByteSink& out);
inline constexpr bool kmzWritten = FLUGWEG_KMZ != 0;

} // namespace flugweg
