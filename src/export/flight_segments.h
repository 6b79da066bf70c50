#pragma once

// Any thread, on a track nobody changes meanwhile; the caller owns the ExportFlight returned.

#include "conversion/line_buffer.h"
#include "flight/log_track.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flugweg {

// A segment's figures as the flight analysis gives them, from its first fix in the flight to the
// last one that qualified for its pass.
struct SegmentNumbers {
    std::int32_t startSeconds = 0;
    std::int32_t durationSeconds = 0;
    double heightChangeMetres = 0; // gained in a climb, negative when lost
    double distanceMetres = 0;
    double climbRate = 0;             // m/s
    std::optional<double> glideRatio; // where height was lost
};

// One climb or glide as the overlay has it: a record, or the records a split at the most points
// a record holds made of one segment. Its points are the picture's steps firstStep to lastStep.
struct ExportSegment {
    PassMode pass = PassMode::Climb;
    std::size_t number = 0; // from 1, counted per pass in the overlay's order
    std::uint32_t firstStep = 0;
    std::uint32_t lastStep = 0;
    std::optional<SegmentNumbers> numbers; // none for a segment with no fix in the flight
};

// What the map formats show of a log: the overlay's segments with their figures, the flight's
// ends and the strongest climb, the date the fix times belong to.
struct ExportFlight {
    std::vector<ExportSegment> segments; // climbs first, then glides, as the overlay
    std::optional<std::uint32_t> takeoffStep;
    std::optional<std::uint32_t> landingStep;
    std::optional<std::size_t> strongestClimb; // index into segments
    // The takeoff step of every flight after the first: where a track of the next flight begins.
    std::vector<std::uint32_t> laterTakeoffs;
    std::string pilot;  // from the log's header; empty where it names none
    std::string glider; // type and registration, as far as the header names them
    int year = 0;       // 0: the log has no date line
    int month = 0;
    int day = 0;

    bool hasDate() const noexcept { return year != 0; }
};

// The flight of a picture made of `lines`, with the flight analysis's figures of every segment.
ExportFlight exportFlight(const LogTrack& picture, const LineBuffer& lines);

} // namespace flugweg
