#pragma once

// Any thread; the names are static text, the functions return strings the caller owns.

#include "conversion/altitude_source.h"
#include "export/flight_segments.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace flugweg {

// The German texts of the map formats, in one place.

inline constexpr const char* climbFolderName = "Steigen";
inline constexpr const char* glideFolderName = "Gleiten";
inline constexpr const char* takeoffName = "Start";
inline constexpr const char* landingName = "Landung";
inline constexpr const char* strongestClimbName = "Stärkstes Steigen";
inline constexpr const char* taskFolderName = "Aufgabe";
inline constexpr const char* placesFolderName = "Orte";
inline constexpr const char* flightTrackName = "Flugweg";

// The longest names and descriptions the map formats write, in characters: a name is one line
// of a list, a description a balloon. Longer texts end in "…".
inline constexpr std::size_t nameLimit = 80;
inline constexpr std::size_t descriptionLimit = 2000;

// "Steigen 3: +420 m, 2,1 m/s", "Gleiten 4: -310 m, Gleitzahl 32"; "Steigen 1 (am Boden)" for a
// segment with no fix in the flight.
std::string segmentName(const ExportSegment& segment);
// One line for the list of places: "10:23:05–10:31:40 UTC, 8:35 min".
std::string segmentSnippet(const ExportSegment& segment);
// The figures of a segment as a small HTML table, for a balloon.
std::string segmentTable(const ExportSegment& segment);
// The figures of a segment, one per line, for a plain text.
std::string segmentBalloon(const ExportSegment& segment);

// The climb classes of the colour scale: 0 below 0.5 m/s, then to 1, 2, 3 m/s and above.
inline constexpr std::size_t climbClasses = 5;
std::size_t climbClass(double climbRate) noexcept;
// "0,5–1,0 m/s".
std::string climbClassText(std::size_t climbClass);

// The document's name, UTF-8: "Pilot · Glider · 01.07.2015" as far as the log names them, else
// the log's file name (bytes in any encoding).
std::string documentName(const ExportFlight& flight, std::string_view fileName);
// "Steigen und Gleiten bei dZ 2 m, wie im Overlay, gemessen an der Druckhöhe; Höhen: GNSS-Höhe".
std::string documentDescription(float dZ, AltitudeSource measured, AltitudeSource heights);
// "Keine Fixes im Log".
std::string noFixesText();

} // namespace flugweg
