#include "export/flight_segments.h"

#include "picture/flight_detection.h"
#include "picture/flight_statistics.h"
#include "picture/log_header.h"
#include "picture/sphere_distance.h"

// The one place that turns the overlay's segments into the flight analysis's figures: the map
// formats know nothing else of the analysis.

namespace flugweg {
namespace {

// A record that the conversion began only because the one before reached the most points a
// record holds: it goes on from that record's last point.
bool continuesRecord(const PictureSegment& before, const PictureSegment& record) noexcept {
    return before.pass == record.pass && before.steps.size() == maxRecordPoints &&
           !record.steps.empty() && record.steps.front() == before.steps.back();
}

// The analysis's figures of one segment: from its first fix in the flight to the last fix there
// that qualified for its pass (a climb at least dZ above the position before it, a glide less),
// the distance along the fixes in the flight.
std::optional<SegmentNumbers> numbersOf(const TrackPicture& picture, const FlightSpan& flight,
                                        const ExportSegment& segment) {
    const std::vector<PictureStep>& steps = picture.steps;
    const auto qualifies = [&](std::uint32_t index) {
        const double before = index == 0 ? 0 : static_cast<double>(steps[index - 1].altitude);
        const bool climbs =
            static_cast<double>(steps[index].altitude) - before >= static_cast<double>(picture.dZ);
        return climbs == (segment.pass == PassMode::Climb);
    };
    std::optional<std::uint32_t> first;
    std::uint32_t last = 0;
    std::uint32_t end = 0;
    double distance = 0;
    double endDistance = 0;
    for (std::uint32_t index = segment.firstStep; index <= segment.lastStep; ++index) {
        if (!steps[index].isFix() || !flight.contains(index)) {
            continue;
        }
        if (!first) {
            first = index;
            end = index;
        } else {
            distance += sphereDistance(steps[last].point, steps[index].point);
            if (qualifies(index)) {
                end = index;
                endDistance = distance;
            }
        }
        last = index;
    }
    if (!first) {
        return std::nullopt;
    }
    const PictureStep& from = steps[*first];
    const PictureStep& to = steps[end];
    const SegmentFigures figures{
        from.seconds, to.seconds - from.seconds,
        static_cast<double>(to.altitude) - static_cast<double>(from.altitude), endDistance};
    return SegmentNumbers{figures.startSeconds,       figures.durationSeconds,
                          figures.heightChangeMetres, figures.distanceMetres,
                          figures.climbRate(),        figures.glideRatio()};
}

void readDate(const std::string& date, ExportFlight& flight) {
    // "2015-07-01"
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return;
    }
    const auto number = [&date](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (date[i] < '0' || date[i] > '9') {
                return -1;
            }
            value = value * 10 + (date[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        flight.year = year;
        flight.month = month;
        flight.day = day;
    }
}

} // namespace

ExportFlight exportFlight(const TrackPicture& picture, const LineBuffer& lines) {
    ExportFlight flight;
    readDate(readLogHeader(lines).date, flight);
    const FlightSpan span = detectFlight(picture);
    if (span.hasFixes) {
        flight.takeoffStep = span.takeoffStep;
        flight.landingStep = span.landingStep;
    }

    std::size_t numbers[2] = {0, 0}; // climbs, glides
    const PictureSegment* before = nullptr;
    for (const PictureSegment& record : picture.segments) {
        if (record.steps.empty()) {
            continue;
        }
        if (before != nullptr && continuesRecord(*before, record)) {
            flight.segments.back().lastStep = record.steps.back();
        } else {
            const std::size_t pass = record.pass == PassMode::Climb ? 0 : 1;
            flight.segments.push_back(
                {record.pass, ++numbers[pass], record.steps.front(), record.steps.back(), {}});
        }
        before = &record;
    }
    // The strongest climb as the statistics rank climbs: the most height gained, of equal gains
    // the earlier.
    for (std::size_t i = 0; i < flight.segments.size(); ++i) {
        ExportSegment& segment = flight.segments[i];
        segment.numbers = numbersOf(picture, span, segment);
        if (segment.pass == PassMode::Climb && segment.numbers &&
            (!flight.strongestClimb ||
             segment.numbers->heightChangeMetres >
                 flight.segments[*flight.strongestClimb].numbers->heightChangeMetres)) {
            flight.strongestClimb = i;
        }
    }
    return flight;
}

} // namespace flugweg
