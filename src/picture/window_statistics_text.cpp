/*
 * Builds the German lines of figures from finished statistics; nothing is measured here, only
 * scaled, worded and joined. Small helpers each write one kind of value with its unit, and the
 * public function strings them into sentences. A log without fixes gives one line, any other five,
 * or six when there are strongest climbs, so a caller cannot rely on a line's position.
 */
#include "picture/window_statistics_text.h"

#include "picture/figure_text.h"
#include "picture/statistics_text.h"

namespace flugweg {
namespace {

std::string metres(double value) {
    return germanFigureText(value, 0) + " m";
}

std::string kilometres(double metresValue) {
    return germanFigureText(metresValue / 1000, 1) + " km";
}

// Only exactly one takes the singular; zero reads "0 Segmente".
std::string counted(std::size_t count, const char* one, const char* many) {
    return germanFigureText(static_cast<double>(count), 0) + " " + (count == 1 ? one : many);
}

std::string segments(std::size_t count) {
    return counted(count, "Segment", "Segmente");
}

std::string ratioText(const std::optional<double>& ratio) {
    return ratio ? germanFigureText(*ratio, 0) : "\u2014"; // a dash: no height lost
}

// "15.07.2001" from "2001-07-15"; another text as it is.
std::string dateText(const std::string& isoDate) {
    // Length and hyphens are checked, not the digits; that is enough to keep the substr calls
    // below within the text.
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') {
        return isoDate;
    }
    return isoDate.substr(8, 2) + "." + isoDate.substr(5, 2) + "." + isoDate.substr(0, 4);
}

// "10:23:45 UTC (12:23:45 Ortszeit)".
std::string clockText(const FlightStatistics& stats, std::int32_t seconds) {
    std::string text = timeOfDayText(seconds) + " UTC";
    // Tests whether an offset is known, not its value: an offset of 0 still adds the local time.
    // With 120 minutes, 37425 s reads 10:23:45 UTC and 12:23:45 Ortszeit.
    if (stats.header.utcOffsetMinutes) {
        text += " (" + timeOfDayText(seconds, *stats.header.utcOffsetMinutes) + " Ortszeit)";
    }
    return text;
}

std::string flightLine(const FlightStatistics& stats) {
    std::string line = "Flug";
    if (!stats.header.date.empty()) {
        line += " am " + dateText(stats.header.date);
    }
    // Returns before any clock time is written, as there is no fix to take one from.
    if (!stats.flight.hasFixes) {
        return line + ": keine Fixes im Log";
    }
    if (stats.flight.takeoffFound) {
        line += ": Start " + clockText(stats, stats.takeoffSeconds) + ", Landung " +
                clockText(stats, stats.landingSeconds) + ", " + durationText(stats.flightSeconds);
        if (stats.flight.flights > 1) {
            line += " (" + std::to_string(stats.flight.flights) + " Flüge)";
        }
    } else {
        line += ": kein Start gefunden, das ganze Log zählt, " +
                clockText(stats, stats.firstFixSeconds) + " bis " +
                clockText(stats, stats.lastFixSeconds);
    }
    line += "; " + counted(stats.flightFixes, "Fix", "Fixes");
    // An interval of 0 is left out, and the line ends with the count of fixes.
    if (stats.fixInterval > 0) {
        line += " alle " + std::to_string(stats.fixInterval) + " s";
    }
    return line;
}

std::string dzText(const FlightStatistics& stats) {
    return "dZ " + figureText(static_cast<double>(stats.dZ), 3, ',', true) + " m";
}

} // namespace

std::vector<std::string> windowStatisticsLines(const FlightStatistics& stats) {
    std::vector<std::string> lines;
    lines.push_back(flightLine(stats));
    if (!stats.flight.hasFixes) {
        return lines;
    }
    lines.push_back(std::string("Höhe (") +
                    (stats.altitudeSource == AltitudeSource::Gnss ? "GNSS-Höhe" : "Druckhöhe") +
                    "): tiefste " + metres(stats.lowestMetres) + ", höchste " +
                    metres(stats.highestMetres) + ", beim Start " +
                    metres(stats.takeoffAltitudeMetres) + ", bei der Landung " +
                    metres(stats.landingAltitudeMetres));
    // The share is a fraction, so 0.24 is written as "24 %".
    lines.push_back("Steigen bei " + dzText(stats) + ": " + segments(stats.climbSegments) + ", " +
                    germanFigureText(stats.climbTimeShare() * 100, 0) + " % der Flugzeit, " +
                    metres(stats.heightGainedMetres) + " gewonnen, Ø " +
                    germanFigureText(stats.meanClimbRate(), 1) + " m/s");
    if (!stats.strongestClimbs.empty()) {
        std::string line = "Stärkste Steigen:";
        const char* separator = " ";
        for (const SegmentFigures& climb : stats.strongestClimbs) {
            // The first five characters drop the seconds, "10:23:45" becoming "10:23". The plus
            // sign is written here, so the height change is expected to be positive.
            line += separator + timeOfDayText(climb.startSeconds).substr(0, 5) + " +" +
                    metres(climb.heightChangeMetres) + " in " + minutesText(climb.durationSeconds) +
                    " (" + germanFigureText(climb.climbRate(), 1) + " m/s)";
            separator = ", ";
        }
        lines.push_back(line);
    }
    std::string glides = "Gleiten bei " + dzText(stats) + ": " + segments(stats.glideSegments) +
                         ", " + kilometres(stats.glideDistanceMetres) + ", Ø Gleitzahl " +
                         ratioText(stats.meanGlideRatio());
    // The glides' line is written even without a longest glide; only this part of it is then
    // missing.
    if (stats.longestGlide) {
        glides += ", längstes Segment " + kilometres(stats.longestGlide->distanceMetres) +
                  " mit Gleitzahl " + ratioText(stats.longestGlide->glideRatio());
    }
    lines.push_back(glides);
    lines.push_back("Strecke: Track " + kilometres(stats.trackMetres) +
                    ", Luftlinie Start\u2013Landung " + kilometres(stats.straightMetres));
    return lines;
}

} // namespace flugweg
