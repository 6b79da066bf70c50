/*
 * Puts a flight's figures into finished lines of text, in the language of the phrase table handed
 * in. statisticsLines sets up one Sentences over the figures and the phrases and collects its
 * lines in reading order, stopping early when the log has no fixes. Each sentence is phrases and
 * formatted values strung together, so spaces and punctuation around a value come largely from the
 * phrases. The free functions below format times and durations, and the sentences share them.
 */
#include "flight/statistics_text.h"

#include "flight/dz_rate.h"
#include "flight/figure_text.h"
#include "flight/sphere_distance.h"

#include <cstdio>

namespace flugweg {
namespace {

constexpr std::int32_t secondsPerDay = 86400;

// One sentence builder over the phrases of a language.
class Sentences {
public:
    // Both arguments are kept by reference, so they must outlive the object; statisticsLines uses
    // it as a local for that long.
    Sentences(const FlightStatistics& stats, const StatisticsPhrases& phrases)
        : stats_(stats), p_(phrases) {}

    // With groupThousands set, germanFigureText decides the decimal mark as well, and decimalMark
    // counts just for the other branch and for dz().
    std::string number(double value, int decimals) const {
        return p_.groupThousands ? germanFigureText(value, decimals)
                                 : figureText(value, decimals, p_.decimalMark);
    }
    std::string metres(double value) const { return number(value, 0) + " m"; }
    std::string kilometres(double metresValue) const {
        return number(metresValue / 1000, 1) + " km";
    }
    // Zero takes the plural form; the singular is for exactly 1.
    std::string counted(std::size_t count, std::string_view one, std::string_view many) const {
        return number(static_cast<double>(count), 0) + " " + std::string(count == 1 ? one : many);
    }
    std::string ratio(const std::optional<double>& value) const {
        // A dash where no height was lost.
        return value ? number(*value, 0) + std::string(p_.ratioSuffix) : "\u2014";
    }
    // " in flight" where a flight was found: the legend counts the whole log.
    std::string inFlight() const {
        return stats_.flight.takeoffFound ? std::string(p_.inFlight) : std::string();
    }
    std::string dz() const {
        return "dZ " + figureText(static_cast<double>(stats_.dZ), 3, p_.decimalMark, true) + " m";
    }
    // Reorders text shaped like 2001-07-15 into 15.07.2001. The length is tested before the dashes
    // at 4 and 7 are looked at, and a date of another shape is passed through as the log gave it.
    std::string date() const {
        const std::string& iso = stats_.header.date;
        if (!p_.dayFirstDate || iso.size() != 10 || iso[4] != '-' || iso[7] != '-') {
            return iso;
        }
        return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
    }
    // "10:23:45 UTC (12:23:45 local)".
    std::string clock(std::int32_t seconds) const {
        std::string text = timeOfDayText(seconds) + " UTC";
        // Asks whether the header gives an offset, not whether it differs from zero: an offset of
        // 0 still adds the local time.
        if (stats_.header.utcOffsetMinutes) {
            text += " (" + timeOfDayText(seconds, *stats_.header.utcOffsetMinutes) + " " +
                    std::string(p_.local) + ")";
        }
        return text;
    }

    // "12:28–12:32": the times of the fixes a stretch lies between.
    std::string span(const Stretch& stretch) const {
        // The seconds are cut off, not rounded: 12:28:59 is told as 12:28. No offset is passed, so
        // these are UTC times without a label.
        return timeOfDayText(stretch.fromSeconds).substr(0, 5) + "\u2013" +
               timeOfDayText(stretch.toSeconds).substr(0, 5);
    }

    std::string flightLine() const {
        std::string line(p_.flight);
        if (!stats_.header.date.empty()) {
            line += std::string(p_.flightOnDate) + date();
        }
        // Must come before the times are used, since without fixes there are none to tell; the
        // line then ends with the noFixes phrase.
        if (!stats_.flight.hasFixes) {
            return line + std::string(p_.noFixes);
        }
        if (stats_.flight.takeoffFound) {
            line += std::string(p_.takeoff) + clock(stats_.takeoffSeconds) +
                    std::string(p_.landing) + clock(stats_.landingSeconds) + ", " +
                    durationText(stats_.flightSeconds);
            // For several flights the duration just written is their summed time, shorter than
            // landing minus takeoff, so the line says so and gives their number.
            if (stats_.flightTimes.size() > 1) {
                line += std::string(p_.inTheAir) + " (" +
                        std::to_string(stats_.flightTimes.size()) + std::string(p_.flightsFound) +
                        std::string(p_.groundBetween) + ")";
            }
        } else {
            line += std::string(p_.noTakeoff) + clock(stats_.firstFixSeconds) +
                    std::string(p_.until) + clock(stats_.lastFixSeconds);
        }
        line += "; " + counted(stats_.flightFixes, p_.fix, p_.fixes);
        // The log's total is added beside the flight's fixes just where a flight was found;
        // otherwise the whole log is counted and one number is enough.
        if (stats_.flight.takeoffFound) {
            line += inFlight() + " (" + number(static_cast<double>(stats_.fixes), 0) +
                    std::string(p_.inLog) + ")";
        }
        // An interval of 0 means unknown and is left out.
        if (stats_.fixInterval > 0) {
            line += std::string(p_.fixesEvery) + std::to_string(stats_.fixInterval) + " s";
        }
        return line;
    }

    // "Flight 2: takeoff 11:50:02 UTC, landing 12:40:10 UTC, 50 min 8 s", where there are several.
    std::vector<std::string> eachFlightLines() const {
        std::vector<std::string> lines;
        // A single flight is already told in full by flightLine, so the list stays empty below
        // two.
        if (stats_.flightTimes.size() < 2) {
            return lines;
        }
        for (std::size_t n = 0; n < stats_.flightTimes.size(); ++n) {
            const FlightStatistics::Times& times = stats_.flightTimes[n];
            // A plain difference holds across midnight because the seconds run on past 86400:
            // 85800 to 87600 reads as 23:50:00 to 00:20:00 and lasts 30 min 0 s.
            lines.push_back(std::string(p_.flight) + " " + std::to_string(n + 1) +
                            std::string(p_.takeoff) + clock(times.takeoffSeconds) +
                            std::string(p_.landing) + clock(times.landingSeconds) + ", " +
                            durationText(times.landingSeconds - times.takeoffSeconds));
        }
        return lines;
    }

    // What the figures cannot count as they are, a line each.
    std::vector<std::string> noteLines() const {
        // Each note is added on its own condition, so an ordinary log gives an empty list and
        // statisticsLines then adds nothing.
        std::vector<std::string> lines;
        if (stats_.clockStepsBack > 0) {
            const std::string times = stats_.clockStepsBack == 1
                                          ? std::string(p_.clockBackOnce)
                                          : number(static_cast<double>(stats_.clockStepsBack), 0) +
                                                std::string(p_.clockBackTimes);
            lines.push_back(std::string(p_.clockBack) + times + number(stats_.clockSecondsBack, 0) +
                            std::string(p_.clockBackNote));
        }
        for (const Stretch& stretch : stats_.flight.leftOut) {
            // There is no default case: a kind added to Stretch gets no line until it has a case
            // here.
            switch (stretch.kind) {
            case Stretch::Kind::Ground:
                lines.push_back(std::string(p_.groundStretch) + span(stretch) +
                                std::string(p_.groundStretchEnd));
                break;
            case Stretch::Kind::Drive:
                lines.push_back(std::string(p_.driveStretch) + span(stretch) +
                                std::string(p_.driveStretchEnd));
                break;
            case Stretch::Kind::Gap:
                lines.push_back(std::string(p_.gapStretch) + span(stretch) +
                                std::string(p_.gapLeftOutEnd));
                break;
            }
        }
        // These gaps open with the same phrase as the Gap case above; the ending tells that they
        // were counted as flight time rather than left out.
        for (const Stretch& gap : stats_.flight.gapsInFlight) {
            lines.push_back(std::string(p_.gapStretch) + span(gap) +
                            std::string(p_.gapInFlightEnd));
        }
        if (stats_.frozenClockFixes > 0) {
            std::string line =
                number(static_cast<double>(stats_.frozenClockFixes), 0) +
                std::string(stats_.frozenClockFixes == 1 ? p_.frozenFix : p_.frozenFixes);
            // The repeated fixes are part of the frozen ones, so they extend that line and are not
            // told on their own.
            if (stats_.repeatedFixes > 0) {
                line += "; " + number(static_cast<double>(stats_.repeatedFixes), 0) +
                        std::string(p_.repeatedFixes);
            }
            lines.push_back(line);
        }
        // The text below divides by the fix interval and takes a remainder by it, so this branch
        // relies on dzTooLarge being false for an interval of 0.
        if (dzTooLarge(stats_.dZ, stats_.fixInterval)) {
            const double interval = stats_.fixInterval;
            // Whole metres, as the dZ field shows them, with the climb rates they count from.
            const DzAdvice advice = dzAdvice(stats_.fixInterval);
            // A decimal is shown just where the rate is not whole: at 4 s, 8 m gives 2 m/s and 6 m
            // gives 1.5 m/s. The divisor is a double, which keeps the fraction.
            const auto rateOf = [&](std::int32_t metres) {
                return number(metres / interval, metres % stats_.fixInterval == 0 ? 0 : 1) + " m/s";
            };
            std::string line = dz() + std::string(p_.dzAt) + std::to_string(stats_.fixInterval) +
                               " s" + std::string(p_.dzStandsFor) +
                               number(static_cast<double>(stats_.dZ) / interval, 1) + " m/s" +
                               std::string(p_.dzTooLarge) + std::string(p_.dzWith) + "dZ " +
                               std::to_string(advice.fewestMetres) + " m" +
                               std::string(p_.dzGivesClimbs) + rateOf(advice.fewestMetres);
            // When both ends of the advice are the same number of metres, the first one says it
            // all.
            if (advice.mostMetres > advice.fewestMetres) {
                line += std::string(p_.dzAlso) + "dZ " + std::to_string(advice.mostMetres) + " m" +
                        std::string(p_.dzFrom) + rateOf(advice.mostMetres);
            }
            lines.push_back(std::move(line));
        }
        const auto ratio = stats_.meanGlideRatio();
        // The ratio is absent where no height was lost, so its presence is tested before its
        // value.
        if (ratio && *ratio > FlightStatistics::plausibleGlideRatio) {
            lines.push_back(std::string(p_.ratioOver) + number(*ratio, 0) +
                            std::string(p_.ratioOverNote));
        }
        // A missing longest glide and one without a ratio both end as an empty optional, so one
        // test below covers both.
        const auto longest =
            stats_.longestGlide ? stats_.longestGlide->glideRatio() : std::optional<double>();
        if (longest && *longest > FlightStatistics::plausibleGlideRatio) {
            lines.push_back(std::string(p_.longestRatioOver) + number(*longest, 0) +
                            std::string(p_.ratioOverNote));
        }
        return lines;
    }

    std::string altitudeLine() const {
        return std::string(p_.altitude) + " (" +
               std::string(stats_.altitudeSource == AltitudeSource::Gnss ? p_.gnssAltitude
                                                                         : p_.pressureAltitude) +
               "): " + std::string(p_.lowest) + metres(stats_.lowestMetres) +
               std::string(p_.highest) + metres(stats_.highestMetres) + std::string(p_.atTakeoff) +
               metres(stats_.takeoffAltitudeMetres) + std::string(p_.atLanding) +
               metres(stats_.landingAltitudeMetres);
    }

    // The time share is a fraction, so 0.24 is written as 24; the percent sign has to come with
    // the ofFlightTime phrase. Climbs without gain are mentioned just when there are some.
    std::string climbLine() const {
        return std::string(p_.climbsAt) + dz() + ": " +
               counted(stats_.climbSegments, p_.segment, p_.segments) + inFlight() + ", " +
               number(stats_.climbTimeShare() * 100, 0) + std::string(p_.ofFlightTime) +
               metres(stats_.heightGainedMetres) + std::string(p_.gained) +
               number(stats_.meanClimbRate(), 1) + " m/s" +
               (stats_.climbsWithoutGain > 0
                    ? ", " + std::to_string(stats_.climbsWithoutGain) + std::string(p_.withoutGain)
                    : std::string());
    }

    // Keeps the order of strongestClimbs and sorts nothing. The first climb follows the heading
    // after a space, later ones after a comma; an empty list would leave the bare heading, which
    // statisticsLines avoids.
    std::string strongestLine() const {
        std::string line(p_.strongest);
        const char* separator = " ";
        for (const SegmentFigures& climb : stats_.strongestClimbs) {
            line += separator + timeOfDayText(climb.startSeconds).substr(0, 5) + " +" +
                    metres(climb.heightChangeMetres) + std::string(p_.in) +
                    minutesText(climb.durationSeconds) + " (" + number(climb.climbRate(), 1) +
                    " m/s)";
            separator = ", ";
        }
        return line;
    }

    std::string glideLine() const {
        std::string line = std::string(p_.glidesAt) + dz() + ": " +
                           counted(stats_.glideSegments, p_.segment, p_.segments) + inFlight() +
                           ", " + kilometres(stats_.glideDistanceMetres) +
                           std::string(p_.meanGlideRatio) + ratio(stats_.meanGlideRatio());
        // Without a longest glide the line ends after the mean ratio, which is itself a dash if no
        // height was lost.
        if (stats_.longestGlide) {
            line += std::string(p_.longest) + kilometres(stats_.longestGlide->distanceMetres) +
                    std::string(p_.longestAt) + ratio(stats_.longestGlide->glideRatio());
        }
        return line;
    }

    std::string distanceLine() const {
        std::string line = std::string(p_.distance) + kilometres(stats_.trackMetres) +
                           std::string(p_.straight) + kilometres(stats_.straightMetres);
        // The phrase opens a bracket that is closed here after the radius, 6371 km; an empty
        // phrase drops the whole note.
        if (!p_.sphereNote.empty()) {
            line += std::string(p_.sphereNote) + number(earthRadiusMetres / 1000, 0) + " km)";
        }
        return line;
    }

private:
    const FlightStatistics& stats_;
    const StatisticsPhrases& p_;
};

} // namespace

std::string timeOfDayText(std::int32_t seconds, std::int32_t offsetMinutes) {
    // The remainder keeps the sign of the dividend, so a time moved before midnight needs a day
    // added: 1800 s at -60 minutes gives -1800, then 84600, or 23:30:00. Times past one day wrap
    // the other way, 90000 to 01:00:00.
    std::int32_t time = (seconds + offsetMinutes * 60) % secondsPerDay;
    if (time < 0) {
        time += secondsPerDay;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
    return text;
}

// The smaller unit is cut off, not rounded: 16680 to 16739 s all read 4 h 38 min. From one minute
// up to an hour the seconds are kept, so 370 s reads 6 min 10 s.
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

// Minutes run on past the hour instead of wrapping: 185 s is 3:05 and 3700 s is 61:40.
std::string minutesText(std::int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::vector<std::string> statisticsLines(const FlightStatistics& stats,
                                         const StatisticsPhrases& phrases) {
    const Sentences say(stats, phrases);
    std::vector<std::string> lines;
    lines.push_back(say.flightLine());
    // The remaining sentences tell figures taken from fixes, so a log without them gets the flight
    // line alone.
    if (!stats.flight.hasFixes) {
        return lines;
    }
    // The loop keeps the returned vector alive until it ends, so its strings can be moved out
    // instead of copied.
    for (std::string& line : say.eachFlightLines()) {
        lines.push_back(std::move(line));
    }
    for (std::string& line : say.noteLines()) {
        lines.push_back(std::move(line));
    }
    lines.push_back(say.altitudeLine());
    lines.push_back(say.climbLine());
    if (!stats.strongestClimbs.empty()) {
        lines.push_back(say.strongestLine());
    }
    lines.push_back(say.glideLine());
    lines.push_back(say.distanceLine());
    return lines;
}

} // namespace flugweg
