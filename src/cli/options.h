#pragma once

#include "conversion/altitude_source.h"
#include "export/map_export.h"
#include "scoring/league_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace flugweg::cli {

inline constexpr const char* programName = "flugweg-convert";

// Exit statuses: every file converted, some file failed, the command line was wrong.
inline constexpr int exitConverted = 0;
inline constexpr int exitSomeFailed = 1;
inline constexpr int exitUsage = 2;

struct Options {
    std::string templatePath;
    float dZ = 0;
    AltitudeChoice altitude = AltitudeChoice::Auto;
    std::string mask = "*.igc";
    std::string outputFolder; // empty: the current folder
    bool overwrite = false;
    bool listOnly = false;
    bool quiet = false;
    std::string svgPath;      // draw the one log given into this picture instead of converting
    std::string statsPath;    // the figures of every flight converted or listed, one CSV row each
    bool statsGerman = false; // semicolons, decimal commas and a byte-order mark
    bool flightOnly = false;  // write only the fixes from takeoff to landing
    // The league whose rules score each flight of the logbook; none: no score.
    std::optional<scoring::League> league = scoring::League::XContest;
    double scoreSeconds = 10; // the longest a flight's score is searched for
    bool writeOverlay = true;
    std::vector<MapFormat> mapFormats; // KML, KMZ, GPX beside or instead of the overlay
    bool extrude = false;              // KML: curtains to the ground
    std::vector<std::string> inputs;
};

// The note for a log read with its GNSS altitude because it has no pressure altitude.
inline constexpr const char* gnssAltitudeNote =
    "no pressure altitude in the log, GNSS altitude used";

// Reads the command line into `options`. Returns the exit status when the run ends here (help,
// version, a usage error, already reported), nothing when the conversion goes on.
std::optional<int> readCommandLine(int argc, const char* const* argv, Options& options);

} // namespace flugweg::cli
