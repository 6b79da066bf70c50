#include "export/flight_segments.h"

#include "flight/flight_statistics.h"
#include "flight/log_header.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// The one place that turns the overlay's segments into the flight analysis's figures: the map
// formats know nothing else of the analysis.

namespace flugweg {
namespace {

// A record that the conversion began only because the one before reached the most points a
// record holds: it goes on from that record's last point.
bool continuesRecord(const TrackRecord& before, const TrackRecord& record) noexcept {
    return before.pass == record.pass && before.steps.size() == maxRecordPoints &&
           !record.steps.empty() && record.steps.front() == before.steps.back();
}

SegmentNumbers numbersOf(const SegmentFigures& figures) {
    return {figures.startSeconds,   figures.durationSeconds, figures.heightChangeMetres,
            figures.distanceMetres, figures.climbRate(),     figures.glideRatio()};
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

// The value of the first header line starting with one of `keys` ("HFPLT"), after its colon.
std::string headerValue(const LineBuffer& lines, std::initializer_list<std::string_view> keys) {
    for (const std::string_view line : lines) {
        if (line.starts_with("B")) {
            break; // the header comes before the fixes
        }
        for (const std::string_view key : keys) {
            if (line.size() > key.size() && line.substr(0, key.size()) == key) {
                const std::size_t colon = line.find(':');
                std::string_view value =
                    colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                    value.remove_prefix(1);
                }
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
                    value.remove_suffix(1);
                }
                if (!value.empty() && value != "NIL" && value != "NKN" && value != "-") {
                    return std::string(value);
                }
            }
        }
    }
    return {};
}

} // namespace

ExportFlight exportFlight(const LogTrack& picture, const LineBuffer& lines) {
    ExportFlight flight;
    const LogHeader header = readLogHeader(lines);
    readDate(header.date, flight);
    // The figures are the flight analysis's own, segment by segment: no second reading of them.
    const FlightStatistics stats = flightStatistics(picture, header);
    if (stats.flight.hasFixes) {
        flight.takeoffStep = stats.flight.takeoffStep;
        flight.landingStep = stats.flight.landingStep;
    }
    for (std::size_t i = 1; i < stats.flight.flights.size(); ++i) {
        flight.laterTakeoffs.push_back(stats.flight.flights[i].takeoffStep);
    }
    flight.pilot = headerValue(lines, {"HFPLT", "HPPLT", "HOPLT"});
    const std::string type = headerValue(lines, {"HFGTY", "HPGTY", "HOGTY"});
    const std::string registration = headerValue(lines, {"HFGID", "HPGID", "HOGID"});
    flight.glider =
        type.empty() || registration.empty() ? type + registration : type + " " + registration;

    std::size_t numbers[2] = {0, 0}; // climbs, glides
    const TrackRecord* before = nullptr;
    for (const TrackRecord& record : picture.segments) {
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
    // Both in the overlay's order: a segment's figures are the analysis's entry that begins
    // within it (segments without a fix in the flight have none).
    const SegmentFigures* strongest =
        stats.strongestClimbs.empty() ? nullptr : &stats.strongestClimbs.front();
    // A segment's figures are the analysis's entry of its pass that begins within it; segments
    // without a fix in the flight have none.
    std::vector<const SegmentFigures*> byStart[2];
    for (const SegmentFigures& figures : stats.segments) {
        byStart[figures.pass == PassMode::Climb ? 0 : 1].push_back(&figures);
    }
    for (auto& list : byStart) {
        std::sort(list.begin(), list.end(), [](const SegmentFigures* a, const SegmentFigures* b) {
            return a->firstStep < b->firstStep;
        });
    }
    for (std::size_t i = 0; i < flight.segments.size(); ++i) {
        ExportSegment& segment = flight.segments[i];
        const auto& list = byStart[segment.pass == PassMode::Climb ? 0 : 1];
        const auto found = std::lower_bound(list.begin(), list.end(), segment.firstStep,
                                            [](const SegmentFigures* figures, std::uint32_t step) {
                                                return figures->firstStep < step;
                                            });
        if (found == list.end() || (*found)->firstStep > segment.lastStep) {
            continue;
        }
        segment.numbers = numbersOf(**found);
        if (strongest != nullptr && segment.pass == PassMode::Climb &&
            (*found)->firstStep == strongest->firstStep) {
            flight.strongestClimb = i;
        }
    }
    return flight;
}

} // namespace flugweg
