#include "cli/statistics_table.h"

#include "conversion/log_text.h"
#include "flight/figure_text.h"
#include "flight/statistics_text.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace flugweg::cli {
namespace {

constexpr const char* columns[] = {
    "log",
    "overlay",
    "date",
    "utc_offset_min",
    "first_fix_utc",
    "last_fix_utc",
    "takeoff_found",
    "flights",
    "takeoff_utc",
    "landing_utc",
    "takeoff_local",
    "landing_local",
    "flight_time_s",
    "fixes",
    "flight_fixes",
    "fix_interval_s",
    "altitude_source",
    "dz_m",
    "min_altitude_m",
    "max_altitude_m",
    "takeoff_altitude_m",
    "landing_altitude_m",
    "climb_segments",
    "climb_time_s",
    "climb_time_share",
    "height_gained_m",
    "mean_climb_m_s",
    "best_climb_start_utc",
    "best_climb_gain_m",
    "best_climb_time_s",
    "best_climb_m_s",
    "glide_segments",
    "glide_distance_km",
    "glide_height_lost_m",
    "mean_glide_ratio",
    "longest_glide_km",
    "longest_glide_ratio",
    "track_km",
    "straight_km",
    "overlay_climb_segments",
    "overlay_glide_segments",
};

// A number as the table holds it: a decimal point, rounded half away from zero.
std::string pointText(double value, int decimals) {
    return figureText(value, decimals, '.');
}

// A field as CSV holds it: quoted when it holds a separator, a quote or a line end.
std::string field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string whole(std::size_t value) {
    return std::to_string(value);
}

std::string optionalRatio(const std::optional<double>& ratio) {
    return ratio ? pointText(*ratio, 1) : std::string();
}

std::string kilometres(double metres) {
    return pointText(metres / 1000, 3);
}

void endRow(std::string& text, const std::vector<std::string>& fields) {
    const char* separator = "";
    for (const std::string& f : fields) {
        text += separator;
        text += f;
        separator = ",";
    }
    text += "\r\n";
}

} // namespace

StatisticsTable::StatisticsTable() {
    endRow(text_, std::vector<std::string>(std::begin(columns), std::end(columns)));
}

void StatisticsTable::add(const std::string& logPath, const std::string& overlayPath,
                          const FlightStatistics& stats) {
    const bool found = stats.flight.takeoffFound;
    const std::optional<std::int32_t>& offset = stats.header.utcOffsetMinutes;
    const auto utc = [&](bool known, std::int32_t seconds) {
        return known ? timeOfDayText(seconds) : std::string();
    };
    const auto local = [&](std::int32_t seconds) {
        return found && offset ? timeOfDayText(seconds, *offset) : std::string();
    };
    const bool fixes = stats.flight.hasFixes;
    const SegmentFigures* best =
        stats.strongestClimbs.empty() ? nullptr : &stats.strongestClimbs.front();
    const std::optional<SegmentFigures>& longest = stats.longestGlide;
    const auto metres = [fixes](double value) { return fixes ? pointText(value, 0) : ""; };

    std::vector<std::string> row = {
        field(logTextAsUtf8(logPath)),
        field(logTextAsUtf8(overlayPath)),
        stats.header.date,
        offset ? std::to_string(*offset) : std::string(),
        utc(fixes, stats.firstFixSeconds),
        utc(fixes, stats.lastFixSeconds),
        found ? "1" : "0",
        whole(stats.flight.flights),
        utc(found, stats.takeoffSeconds),
        utc(found, stats.landingSeconds),
        local(stats.takeoffSeconds),
        local(stats.landingSeconds),
        std::to_string(stats.flightSeconds),
        whole(stats.fixes),
        whole(stats.flightFixes),
        std::to_string(stats.fixInterval),
        stats.altitudeSource == AltitudeSource::Gnss ? "gnss" : "pressure",
        pointText(static_cast<double>(stats.dZ), 2),
        metres(stats.lowestMetres),
        metres(stats.highestMetres),
        metres(stats.takeoffAltitudeMetres),
        metres(stats.landingAltitudeMetres),
        whole(stats.climbSegments),
        std::to_string(stats.climbSeconds),
        pointText(stats.climbTimeShare(), 3),
        pointText(stats.heightGainedMetres, 0),
        pointText(stats.meanClimbRate(), 2),
        best ? timeOfDayText(best->startSeconds) : std::string(),
        best ? pointText(best->heightChangeMetres, 0) : std::string(),
        best ? std::to_string(best->durationSeconds) : std::string(),
        best ? pointText(best->climbRate(), 2) : std::string(),
        whole(stats.glideSegments),
        kilometres(stats.glideDistanceMetres),
        pointText(stats.glideHeightLostMetres, 0),
        optionalRatio(stats.meanGlideRatio()),
        longest ? kilometres(longest->distanceMetres) : std::string(),
        longest ? optionalRatio(longest->glideRatio()) : std::string(),
        kilometres(stats.trackMetres),
        kilometres(stats.straightMetres),
        whole(stats.overlayClimbSegments),
        whole(stats.overlayGlideSegments),
    };
    endRow(text_, row);
}

} // namespace flugweg::cli
