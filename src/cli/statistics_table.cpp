/*
 * Builds the CSV text of the logbook in memory: a header row, then one row for each flight added.
 * The constructor writes the header, `add` pairs the flights of a log with their scores, and
 * `addRow` turns the figures into fields, with `noteOf` supplying the remarks in the last one. All
 * of it appends to `text_`, so rows stand in the order of the calls. `Writing` holds the marks
 * that differ between the English and the German form. Some fields are left empty where a log
 * gives no such value, for instance the landing time without a takeoff.
 */
#include "cli/statistics_table.h"

#include "conversion/log_text.h"
#include "flight/dz_rate.h"
#include "flight/figure_text.h"
#include "flight/statistics_text.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace flugweg::cli {
namespace {

// Names and values meet by position alone: `addRow` fills 48 fields in its initialiser, then 4 for
// the score, 5 for the route's times and the note, which makes the 58 names here. A column added
// or moved on one side has to be added or moved on the other, or the values after it stand under
// wrong names.
constexpr const char* columns[] = {
    "log",
    "overlay",
    "date",
    "flight",
    "landing_date",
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
    "flight_time_hm",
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
    "climbs_without_gain",
    "clock_back_s",
    "left_out",
    "logging_gaps_in_flight",
    "xc_league",
    "xc_kind",
    "xc_km",
    "xc_points",
    "xc_start_utc",
    "xc_tp1_utc",
    "xc_tp2_utc",
    "xc_tp3_utc",
    "xc_end_utc",
    "note",
};

constexpr std::int32_t secondsPerDay = 86400;

// How the table writes a number and separates its fields.
struct Writing {
    // The two marks must differ, because numbers go into a row without passing through `field`:
    // 2.5 written as 2,5 in a comma-separated row would read as two fields.
    char decimalMark = '.';
    char separator = ',';

    // A number: rounded half away from zero, no thousands grouped.
    std::string number(double value, int decimals) const {
        return figureText(value, decimals, decimalMark);
    }
    // A field: quoted when it holds a separator, a quote or a line end.
    std::string field(std::string_view text) const {
        // The test uses the current separator, so a path with a comma is quoted in the English
        // form and left plain in the German one. A quote inside is doubled: a"b becomes "a""b".
        if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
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
    // Joins the fields as they are, so free text must have gone through `field` before. `between`
    // is empty for the first field and the separator from then on, which leaves no separator at
    // the row's end.
    void endRow(std::string& text, const std::vector<std::string>& fields) const {
        const char* between = "";
        const char separatorText[] = {separator, '\0'};
        for (const std::string& f : fields) {
            text += between;
            text += f;
            between = separatorText;
        }
        text += "\r\n";
    }
};

Writing writingOf(TableFormat format) {
    return format == TableFormat::German ? Writing{',', ';'} : Writing{'.', ','};
}

std::string whole(std::size_t value) {
    return std::to_string(value);
}

// "1:05": hours and minutes.
std::string hoursMinutes(std::int32_t seconds) {
    // Minutes are cut off, not rounded: 3959 s gives 3959 / 3600 = 1 and 3959 / 60 % 60 = 5, thus
    // "1:05". The hours do not wrap at 24.
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 3600, seconds / 60 % 60);
    return text;
}

// "drive 20:06:12-20:43:40 / ground 11:14:02-11:50:18": stretches by kind and times.
std::string stretchesText(const std::vector<Stretch>& stretches) {
    std::string text;
    for (const Stretch& stretch : stretches) {
        const char* kind = stretch.kind == Stretch::Kind::Ground  ? "ground "
                           : stretch.kind == Stretch::Kind::Drive ? "drive "
                                                                  : "gap ";
        text += (text.empty() ? "" : " / ") + std::string(kind) +
                timeOfDayText(stretch.fromSeconds) + "-" + timeOfDayText(stretch.toSeconds);
    }
    return text;
}

// What the row's figures cannot count as they are, in a few words each.
std::string noteOf(const FlightStatistics& stats, const ScoreFigures* score) {
    // The conditions are tested one by one and their notes add up, except that a log without fixes
    // is not also told that it has no takeoff.
    std::vector<std::string> notes;
    if (!stats.flight.hasFixes) {
        notes.push_back("no fixes in the log");
    } else if (!stats.flight.takeoffFound) {
        notes.push_back("no takeoff found: the whole log counted");
    }
    if (stats.clockStepsBack > 0) {
        notes.push_back("the recorder's clock went back: not counted as time");
    }
    if (stats.flight.drives > 0) {
        notes.push_back("a stretch moving like a car left out");
    }
    // Several gaps give the note once, hence the `break`; their times stand in the left_out
    // column.
    for (const Stretch& stretch : stats.flight.leftOut) {
        if (stretch.kind == Stretch::Kind::Gap) {
            notes.push_back("a logging gap followed by rest: the flight ends before it");
            break;
        }
    }
    if (!stats.flight.gapsInFlight.empty()) {
        notes.push_back("logging gaps in the air counted as flight time");
    }
    if (stats.frozenClockFixes > 0) {
        notes.push_back(std::to_string(stats.frozenClockFixes) +
                        " fixes at the time of the fix before: no time added (" +
                        std::to_string(stats.repeatedFixes) + " repeat it: nothing added)");
    }
    if (dzTooLarge(stats.dZ, stats.fixInterval)) {
        notes.push_back("dZ too large for the fix interval: nearly every fix a glide");
    }
    if (stats.implausibleGlideRatio()) {
        notes.push_back("glide ratio over 100: the glides lost little height");
    }
    if (score && !score->score.complete) {
        notes.push_back("score search stopped by --score-time: the best route found by then");
    }
    std::string text;
    for (const std::string& note : notes) {
        text += text.empty() ? note : " / " + note;
    }
    return text;
}

} // namespace

// Moves a date by whole days through the calendar: "2015-06-30" and 1 give "2015-07-01". Text that
// does not scan as a date of this form, an empty one included, comes back unchanged.
std::string dateAfter(const std::string& isoDate, std::int32_t days) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (isoDate.size() != 10 ||
        std::sscanf(isoDate.c_str(), "%4d-%2u-%2u", &year, &month, &day) != 3) {
        return isoDate;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // Catches dates such as 2015-02-30, which scan well but do not exist; the day count below
    // needs a date that does.
    if (!date.ok()) {
        return isoDate;
    }
    const std::chrono::year_month_day later{std::chrono::sys_days(date) + std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(later.year()),
                  static_cast<unsigned>(later.month()), static_cast<unsigned>(later.day()));
    return text;
}

StatisticsTable::StatisticsTable(TableFormat format) : format_(format) {
    if (format_ == TableFormat::German) {
        text_ = "\xEF\xBB\xBF"; // the byte-order mark tells a spreadsheet the text is UTF-8
    }
    // Written at construction, so a run in which no log gives a row still has a table with its
    // header. The byte-order mark has to come before it, as it counts only at the very start of a
    // text.
    writingOf(format_).endRow(text_,
                              std::vector<std::string>(std::begin(columns), std::end(columns)));
}

void StatisticsTable::add(const std::string& logPath, const std::string& overlayPath,
                          const std::vector<FlightStatistics>& flights,
                          const std::vector<std::optional<ScoreFigures>>& scores) {
    for (std::size_t f = 0; f < flights.size(); ++f) {
        // `scores` may be shorter than `flights` or hold empty entries; both give a null `score`
        // and so blank score columns. The pointer refers into `scores` and is not kept beyond the
        // `addRow` call.
        const ScoreFigures* score = f < scores.size() && scores[f] ? &*scores[f] : nullptr;
        // A first flight numbered 0 makes the flights column 0 and not 1: the row then stands for
        // a whole log, not for a flight found in it. `front` is reached only inside the loop, so
        // an empty `flights` simply adds no row.
        addRow(logPath, overlayPath, flights[f],
               flights.front().flightNumber == 0 ? 0 : flights.size(), score);
    }
}

void StatisticsTable::addRow(const std::string& logPath, const std::string& overlayPath,
                             const FlightStatistics& stats, std::size_t flights,
                             const ScoreFigures* score) {
    const Writing w = writingOf(format_);
    const auto pointText = [&w](double value, int decimals) { return w.number(value, decimals); };
    const auto optionalRatio = [&w](const std::optional<double>& ratio) {
        return ratio ? w.number(*ratio, 1) : std::string();
    };
    const auto kilometres = [&w](double metres) { return w.number(metres / 1000, 3); };
    const bool found = stats.flight.takeoffFound;
    const std::optional<std::int32_t>& offset = stats.header.utcOffsetMinutes;
    // The seconds alone cannot show that a time is missing, since 0 is midnight; the flag passed
    // in decides whether the field stays empty.
    const auto utc = [&](bool known, std::int32_t seconds) {
        return known ? timeOfDayText(seconds) : std::string();
    };
    // Local times need both a detected takeoff and a UTC offset. The test is whether the offset is
    // present, so an offset of 0 minutes still gives a local time.
    const auto local = [&](std::int32_t seconds) {
        return found && offset ? timeOfDayText(seconds, *offset) : std::string();
    };
    const bool fixes = stats.flight.hasFixes;
    // The first entry is taken as the best climb, so this relies on `strongestClimbs` having the
    // strongest in front.
    const SegmentFigures* best =
        stats.strongestClimbs.empty() ? nullptr : &stats.strongestClimbs.front();
    const std::optional<SegmentFigures>& longest = stats.longestGlide;
    const auto metres = [fixes, &pointText](double value) {
        return fixes ? pointText(value, 0) : std::string();
    };

    // Dates are counted in days from the first fix, whose date the header is taken to give. With a
    // first fix at 80000 s and a takeoff at 90000 s, 90000 / 86400 - 80000 / 86400 = 1 - 0, so the
    // flight is dated one day after the header. The landing is dated in the same way. Without a
    // takeoff the date column falls back to the header's date and the landing date stays empty.
    std::vector<std::string> row = {
        w.field(logTextAsUtf8(logPath)),
        w.field(logTextAsUtf8(overlayPath)),
        // The date of the takeoff: a flight's own, where a log holds several days.
        found && !stats.header.date.empty()
            ? dateAfter(stats.header.date, stats.takeoffSeconds / secondsPerDay -
                                               stats.firstFixSeconds / secondsPerDay)
            : stats.header.date,
        stats.flightNumber > 0 ? whole(stats.flightNumber) : std::string(),
        found && !stats.header.date.empty()
            ? dateAfter(stats.header.date, stats.landingSeconds / secondsPerDay -
                                               stats.firstFixSeconds / secondsPerDay)
            : std::string(),
        offset ? std::to_string(*offset) : std::string(),
        utc(fixes, stats.firstFixSeconds),
        utc(fixes, stats.lastFixSeconds),
        found ? "1" : "0",
        whole(flights),
        utc(found, stats.takeoffSeconds),
        utc(found, stats.landingSeconds),
        local(stats.takeoffSeconds),
        local(stats.landingSeconds),
        std::to_string(stats.flightSeconds),
        hoursMinutes(stats.flightSeconds),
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
        whole(stats.climbsWithoutGain),
        std::to_string(stats.clockSecondsBack),
        w.field(stretchesText(stats.flight.leftOut)),
        w.field(stretchesText(stats.flight.gapsInFlight)),
    };
    // The score's route: a free distance's start, turnpoints and end, a triangle's closing start,
    // turnpoints and closing end, each as its fix's time.
    const scoring::ScoredRoute* route = score && score->score.best ? &*score->score.best : nullptr;
    // A search that found no route still names its league, with kind, distance and points left
    // empty; without a score the league is empty too.
    row.push_back(score ? std::string(scoring::leagueRules(score->score.league).name)
                        : std::string());
    row.push_back(route ? std::string(scoring::kindKey(*route)) : std::string());
    row.push_back(route ? pointText(route->kilometres(), 2) : std::string());
    row.push_back(route ? pointText(route->scorePoints(), 2) : std::string());
    // Five fields are pushed whatever the number of points, so that the note after them stays in
    // its column.
    for (std::size_t p = 0; p < 5; ++p) {
        row.push_back(route && p < score->route.points.size()
                          ? timeOfDayText(score->route.points[p].seconds)
                          : std::string());
    }
    row.push_back(w.field(noteOf(stats, score)));
    w.endRow(text_, row);
}

} // namespace flugweg::cli
