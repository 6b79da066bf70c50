/*
 * Turns one log into an SVG picture and reports on it. The log's lines are read once and parsed
 * twice, into a track and a header; the statistics come from both, and the flight they find
 * decides what the picture is prepared from. The SVG is built whole in memory before the output is
 * opened, so a log that cannot be read leaves the output path untouched. Messages gathered on the
 * way are held back until the file is committed.
 */
#include "cli/svg_picture.h"

#include "flight/dz_rate.h"
#include "flight/figure_text.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "flight/statistics_text.h"
#include "picture/prepared_picture.h"
#include "picture/svg_writer.h"
#include "platform/file_io.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace flugweg::cli {
namespace {

// "1 m", "2 to 4 m".
std::string dzAdviceText(const DzAdvice& advice) {
    std::string text = std::to_string(advice.fewestMetres);
    if (advice.mostMetres > advice.fewestMetres) {
        text += " to " + std::to_string(advice.mostMetres);
    }
    return text + " m";
}

} // namespace

int drawPicture(const Options& options) {
    const std::string& log = options.inputs.front();
    // These outlive the try block because the report at the end needs them after the track and the
    // prepared picture are gone.
    std::string svg;
    std::size_t climbs = 0;
    std::size_t glides = 0;
    std::string rate;
    std::vector<std::string> notes; // what the figures cannot count as they are
    AltitudeSource altitude = AltitudeSource::Pressure;
    try {
        auto lines = platform::readLogLines(log);
        if (!lines) {
            std::fprintf(stderr, "%s: %s\n", programName, lines.error().message().c_str());
            return exitSomeFailed;
        }
        const LogTrack picture = readLogTrack(*lines, options.dZ, {}, options.altitude);
        altitude = picture.altitude;
        const FlightStatistics stats = flightStatistics(picture, readLogHeader(*lines));
        // Needs the statistics first: stats.flight tells it which flight of the track to draw.
        const PreparedPicture prepared = preparePicture(picture, stats.flight);
        climbs = prepared.climbCount;
        glides = prepared.glideCount;
        rate = dzRateLine(prepared.dZ, prepared.fixInterval);
        if (dzTooLarge(prepared.dZ, prepared.fixInterval)) {
            notes.push_back("dZ " + figureText(static_cast<double>(options.dZ), 3, '.', true) +
                            " m is more than a climb gives at " +
                            std::to_string(prepared.fixInterval) +
                            " s a fix: nearly every fix is a glide; try dZ " +
                            dzAdviceText(dzAdvice(prepared.fixInterval)));
        }
        if (stats.clockStepsBack > 0) {
            // Two steps back of 30 s in all read "went back 2 times, 30 s in all"; a single step
            // reads "once".
            notes.push_back("the recorder's clock went back " +
                            (stats.clockStepsBack == 1
                                 ? std::string("once")
                                 : std::to_string(stats.clockStepsBack) + " times") +
                            ", " + std::to_string(stats.clockSecondsBack) +
                            " s in all: not counted as flight time");
        }
        svg = pictureSvg(prepared, {.title = std::filesystem::path(log).filename().string(),
                                    .figures = statisticsLines(stats, englishPhrases)});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", programName, log.c_str(), error.what());
        return exitSomeFailed;
    }

    // Outside the try block, so only commit() reports a failed write here; the outcome of write()
    // itself is not looked at.
    platform::AtomicFileSink sink(options.svgPath);
    sink.write({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
    if (!sink.commit()) {
        std::fprintf(stderr, "%s: %s: not written: %s\n", programName, options.svgPath.c_str(),
                     sink.failure().c_str());
        return exitSomeFailed;
    }
    if (!options.quiet) {
        // The path alone goes to standard output, so a script can take it from there; the remarks
        // below go to standard error.
        std::printf("%s\n", options.svgPath.c_str());
        // Only an automatic choice is worth a note: a caller who asked for the GNSS altitude
        // already knows.
        if (options.altitude == AltitudeChoice::Auto && altitude == AltitudeSource::Gnss) {
            std::fprintf(stderr, "%s: %s: %s\n", programName, log.c_str(), gnssAltitudeNote);
        }
        std::fprintf(stderr, "%s: %zu climb and %zu glide segments at dZ %g m\n", log.c_str(),
                     climbs, glides, static_cast<double>(options.dZ));
        // The line the window's track picture shows, so that dZ is chosen alike in both.
        std::fprintf(stderr, "%s\n", rate.c_str());
        for (const std::string& note : notes) {
            std::fprintf(stderr, "%s: %s: %s\n", programName, log.c_str(), note.c_str());
        }
    }
    return exitConverted;
}

} // namespace flugweg::cli
