/*
 * Puts a flight's statistics into English text, one string per line of the report. Small helpers
 * turn a number into text with its unit, flightLine builds the opening line, and statisticsLines
 * adds the altitudes, climbs, glides and distances in a fixed order. The code scales, rounds and
 * formats what FlightStatistics holds or returns, and its calls share no state.
 */
#include "picture/statistics_text.h"

#include "picture/figure_text.h"
#include "picture/sphere_distance.h"

#include <cstdio>

namespace flugweg {
namespace {

constexpr std::int32_t secondsPerDay = 86400;

// English figures: a decimal point, rounded half away from zero.
std::string decimalText(double value, int decimals) {
    return figureText(value, decimals, '.');
}

std::string metres(double value) {
    return decimalText(value, 0) + " m";
}

std::string kilometres(double metresValue) {
    return decimalText(metresValue / 1000, 1) + " km";
}

std::string ratioText(const std::optional<double>& ratio) {
    return ratio ? decimalText(*ratio, 0) + ":1" : "\u2014"; // an em dash: no height lost
}

// "10:23:45 UTC (12:23:45 local)".
std::string clockText(const FlightStatistics& stats, std::int32_t seconds) {
    // UTC comes first; the local time follows only when the header holds an offset. The test is
    // for presence, so an offset of 0 still prints a local time.
    std::string text = timeOfDayText(seconds) + " UTC";
    if (stats.header.utcOffsetMinutes) {
        text += " (" + timeOfDayText(seconds, *stats.header.utcOffsetMinutes) + " local)";
    }
    return text;
}

std::string flightLine(const FlightStatistics& stats) {
    std::string line = "Flight";
    if (!stats.header.date.empty()) {
        line += " " + stats.header.date;
    }
    // Without a takeoff the line says so and gives the times of the first and last fix instead.
    // The number of flights is added only from two on.
    if (stats.flight.takeoffFound) {
        line += ": takeoff " + clockText(stats, stats.takeoffSeconds) + ", landing " +
                clockText(stats, stats.landingSeconds) + ", " + durationText(stats.flightSeconds);
        if (stats.flight.flights > 1) {
            line += " (" + std::to_string(stats.flight.flights) + " flights)";
        }
    } else {
        line += ": no takeoff found, the whole log counted, " +
                clockText(stats, stats.firstFixSeconds) + " to " +
                clockText(stats, stats.lastFixSeconds);
    }
    line += "; " + std::to_string(stats.flightFixes) + " fixes";
    if (stats.fixInterval > 0) {
        line += ", every " + std::to_string(stats.fixInterval) + " s";
    }
    return line;
}

std::string dzText(const FlightStatistics& stats) {
    char text[32];
    // %g drops trailing zeros, so 30 gives "dZ 30 m" and 2.5 gives "dZ 2.5 m"; its six digits also
    // hide the noise of widening a float such as 0.1 to double.
    std::snprintf(text, sizeof text, "dZ %g m", static_cast<double>(stats.dZ));
    return text;
}

} // namespace

std::string timeOfDayText(std::int32_t seconds, std::int32_t offsetMinutes) {
    // The remainder keeps the sign of its left side, so a time moved back over midnight needs a
    // day added: 600 s at -60 minutes is -3000, which becomes 83400 and prints 23:10:00. Times
    // past midnight wrap: 90000 prints 01:00:00.
    std::int32_t time = (seconds + offsetMinutes * 60) % secondsPerDay;
    if (time < 0) {
        time += secondsPerDay;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
    return text;
}

// Smaller units are cut off, not rounded: 7379 s gives "2 h 2 min", while 3599 s still gives "59
// min 59 s".
std::string durationText(std::int32_t seconds) {
    char text[48];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%d h %d min", seconds / 3600, seconds / 60 % 60);
    } else if (seconds >= 60) {
        std::snprintf(text, sizeof text, "%d min %d s", seconds / 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d s", seconds);
    }
    return text;
}

// Minutes are not carried into hours: 3725 s gives "62:05".
std::string minutesText(std::int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::vector<std::string> statisticsLines(const FlightStatistics& stats) {
    std::vector<std::string> lines;
    lines.push_back(flightLine(stats));
    // Without fixes there are no altitudes, climbs or distances to tell, so the flight line stands
    // alone.
    if (!stats.flight.hasFixes) {
        return lines;
    }
    lines.push_back(std::string("Altitude (") +
                    (stats.altitudeSource == AltitudeSource::Gnss ? "GNSS" : "pressure") +
                    "): lowest " + metres(stats.lowestMetres) + ", highest " +
                    metres(stats.highestMetres) + ", at takeoff " +
                    metres(stats.takeoffAltitudeMetres) + ", at landing " +
                    metres(stats.landingAltitudeMetres));
    lines.push_back("Climbs at " + dzText(stats) + ": " + std::to_string(stats.climbSegments) +
                    " segments, " + decimalText(stats.climbTimeShare() * 100, 0) +
                    " % of the flight time, " + metres(stats.heightGainedMetres) +
                    " gained, mean " + decimalText(stats.meanClimbRate(), 1) + " m/s");
    if (!stats.strongestClimbs.empty()) {
        std::string line = "Strongest climbs:";
        const char* separator = " ";
        for (const SegmentFigures& climb : stats.strongestClimbs) {
            // The time is UTC, as no offset is passed, and substr cuts its seconds off. A climb
            // from 50709 s, 350 m in 250 s at a rate of 1.4, reads "14:05 +350 m in 4:10 (1.4
            // m/s)".
            line += separator + timeOfDayText(climb.startSeconds).substr(0, 5) + " +" +
                    metres(climb.heightChangeMetres) + " in " + minutesText(climb.durationSeconds) +
                    " (" + decimalText(climb.climbRate(), 1) + " m/s)";
            separator = ", ";
        }
        lines.push_back(line);
    }
    std::string glides = "Glides at " + dzText(stats) + ": " + std::to_string(stats.glideSegments) +
                         " segments, " + kilometres(stats.glideDistanceMetres) +
                         ", mean glide ratio " + ratioText(stats.meanGlideRatio());
    if (stats.longestGlide) {
        glides += ", longest " + kilometres(stats.longestGlide->distanceMetres) + " at " +
                  ratioText(stats.longestGlide->glideRatio());
    }
    lines.push_back(glides);
    lines.push_back("Distance: track " + kilometres(stats.trackMetres) + ", takeoff to landing " +
                    kilometres(stats.straightMetres) + " (on a sphere of " +
                    decimalText(earthRadiusMetres / 1000, 0) + " km)");
    return lines;
}

} // namespace flugweg
