#pragma once

// Any thread; the names are static text, the functions return strings the caller owns.

#include "conversion/altitude_source.h"
#include "export/flight_segments.h"

#include <string>

namespace flugweg {

// The German texts of the map formats, in one place.

inline constexpr const char* climbFolderName = "Steigen";
inline constexpr const char* glideFolderName = "Gleiten";
inline constexpr const char* takeoffName = "Start";
inline constexpr const char* landingName = "Landung";
inline constexpr const char* strongestClimbName = "Stärkstes Steigen";
inline constexpr const char* taskFolderName = "Aufgabe";
inline constexpr const char* flightTrackName = "Flugweg";

// "Steigen 3: +420 m, 2,1 m/s", "Gleiten 4: -310 m, Gleitzahl 32"; "Steigen 1 (am Boden)" for a
// segment with no fix in the flight.
std::string segmentName(const ExportSegment& segment);
// The figures of a segment, one per line, for a balloon.
std::string segmentBalloon(const ExportSegment& segment);
// "Steigen und Gleiten bei dZ 2 m, wie im Overlay; Höhe: Druckhöhe".
std::string documentDescription(float dZ, AltitudeSource altitude);
// "Keine Fixes im Log".
std::string noFixesText();

} // namespace flugweg
