#include "cli/batch.h"

#include "cli/output_namer.h"
#include "cli/progress_line.h"
#include "conversion/line_buffer.h"
#include "conversion/log_conversion.h"
#include "conversion/output_name.h"
#include "export/map_export.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "platform/file_io.h"
#include "platform/file_search.h"
#include "platform/file_status.h"
#include "platform/large_block_memory.h"
#include "platform/overlay_template_file.h"
#include "platform/paths.h"
#include "scoring/flight_fixes.h"
#include "scoring/route_search.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

namespace flugweg::cli {

namespace {

constexpr const char* noFixesNote =
    "no fix with a position: the overlay holds no line (is this an IGC log?)";

void report(ProgressLine& progress, const std::string& subject, const std::string& message) {
    progress.clear();
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", programName, subject.c_str(), message.c_str());
}

// Enough of a log to find its date line in nearly every case: headers come first.
constexpr std::size_t headProbeSize = 64 * 1024;

// The lines of the log's head up to its last complete line. A date line found there is the
// first of the whole log; when none is found in a longer log, the whole log is read.
platform::Result<std::string> listedName(const std::string& path) {
    const auto head = platform::readFilePrefix(path, headProbeSize);
    if (!head) {
        return head.error();
    }
    std::string text(head->begin(), head->end());
    const bool whole = head->size() < headProbeSize;
    if (!whole) {
        const std::size_t lastEnd = text.find_last_of("\r\n");
        text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    LineBuffer lines(std::move(text));
    if (!whole && flightDateText(lines).empty()) {
        auto all = platform::readLogLines(path);
        if (!all) {
            return all.error();
        }
        lines = std::move(*all);
    }
    return overlayName(lines, platform::fileNameOf(path));
}

// The figures of a log at dZ, of the overlay's segments as a conversion writes them: of all its
// flights together and of each one, from one reading.
struct LogFigures {
    FlightStatistics all;
    std::vector<FlightStatistics> each;
    std::vector<std::optional<ScoreFigures>> scores; // of each, with a league to score by
};

// The cross-country score of each flight in the league's rules, over its fixes from takeoff to
// landing (the whole log where no takeoff was found).
std::vector<std::optional<ScoreFigures>>
scoresOf(const LogTrack& track, const std::vector<FlightStatistics>& each, const Options& options) {
    std::vector<std::optional<ScoreFigures>> scores;
    if (!options.league) {
        return scores;
    }
    scoring::SearchLimits limits;
    limits.budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.scoreSeconds));
    for (const FlightStatistics& stats : each) {
        const FlightSpan& span = stats.flight;
        const bool one = stats.flightNumber > 0 && stats.flightNumber <= span.flights.size();
        const std::uint32_t first =
            one ? span.flights[stats.flightNumber - 1].takeoffStep : span.takeoffStep;
        const std::uint32_t last =
            one ? span.flights[stats.flightNumber - 1].landingStep : span.landingStep;
        const std::vector<scoring::ScoringFix> fixes = scoring::flightFixes(track, first, last);
        ScoreFigures figures;
        figures.score = scoring::scoreFlight(fixes, scoring::leagueRules(*options.league), limits);
        if (figures.score.best) {
            figures.route = scoring::routeDrawing(*figures.score.best, fixes);
        }
        scores.push_back(std::move(figures));
    }
    return scores;
}

// With `scored`, each flight's score too (for the logbook).
LogFigures figuresOf(const LogTrack& track, const LogHeader& header, const Options& options,
                     bool scored) {
    const FlightSpan flights = detectFlight(track);
    LogFigures figures{
        flightStatistics(track, header, flights), eachFlightStatistics(track, header, flights), {}};
    if (scored) {
        figures.scores = scoresOf(track, figures.each, options);
    }
    return figures;
}

LogFigures figuresOf(const LineBuffer& lines, const Options& options, bool scored) {
    return figuresOf(readLogTrack(lines, options.dZ, {}, options.altitude), readLogHeader(lines),
                     options, scored);
}

// The note for a log whose clock went back.
std::string clockNote(const FlightStatistics& stats) {
    const std::string times = stats.clockStepsBack == 1
                                  ? std::string("once")
                                  : std::to_string(stats.clockStepsBack) + " times";
    return "the recorder's clock went back " + times + ", " +
           std::to_string(stats.clockSecondsBack) + " s in all: not counted as flight time";
}

class Batch {
public:
    Batch(const Options& options, OverlayTemplate& tmpl, StatisticsTable* table)
        : options_(options), tmpl_(tmpl), table_(table),
          namer_(options.outputFolder, options.overwrite), progress_(stderr, !options.quiet) {}

    void run(const std::vector<std::string>& logs) {
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const std::string& path = logs[i];
            progress_.show(i + 1, logs.size(), path);
            if (!passesExtensionTest(path)) {
                ++counts_.skipped;
                if (!options_.quiet) {
                    report(progress_, path, "skipped, not an .igc log");
                }
                continue;
            }
            try {
                const platform::Result<void> done = options_.listOnly ? list(path) : convert(path);
                if (!done) {
                    ++counts_.failed;
                    report(progress_, done.error().path, done.error().text);
                }
            } catch (const std::exception& error) {
                ++counts_.failed;
                report(progress_, path, error.what());
            }
        }
        progress_.clear();
    }

    const BatchCounts& counts() const { return counts_; }

private:
    platform::Result<void> list(const std::string& path) {
        std::optional<LogFigures> stats;
        std::string name;
        bool gnss = false;
        if (table_ != nullptr) {
            const auto lines = platform::readLogLines(path);
            if (!lines) {
                return lines.error();
            }
            name = overlayName(*lines, platform::fileNameOf(path));
            stats = figuresOf(*lines, options_, table_ != nullptr);
            gnss = stats->all.altitudeSource == AltitudeSource::Gnss;
        } else if (options_.altitude == AltitudeChoice::Auto && !options_.quiet) {
            // Which altitude a log is read with takes the whole log to know.
            const platform::Result<void> read = readWhole(path);
            if (!read) {
                return read;
            }
            name = overlayName(conversion_.flightDate().value_or(""), platform::fileNameOf(path));
            gnss = conversion_.altitudeSource() == AltitudeSource::Gnss;
        } else {
            platform::Result<std::string> listed = listedName(path);
            if (!listed) {
                return listed.error();
            }
            name = std::move(*listed);
        }
        const std::vector<std::string> targets = namer_.claim(name, extensions_);
        if (gnss && options_.altitude == AltitudeChoice::Auto && !options_.quiet) {
            report(progress_, path, gnssAltitudeNote);
        }
        progress_.clear();
        for (const std::string& target : targets) {
            std::fprintf(stdout, "%s -> %s\n", path.c_str(), target.c_str());
        }
        ++counts_.converted;
        if (stats) {
            noteClock(path, stats->all);
            table_->add(path, targets.front(), stats->each, stats->scores);
        }
        return {};
    }

    void noteClock(const std::string& path, const FlightStatistics& stats) {
        if (stats.clockStepsBack > 0 && !options_.quiet) {
            report(progress_, path, clockNote(stats));
        }
    }

    platform::Result<void> convertInPieces(const std::string& path) {
        conversion_.start(options_.dZ, tmpl_, options_.altitude);
        return platform::readFileInPieces(
            path, readBuffer_, [this](std::string_view piece) { return conversion_.text(piece); });
    }

    // The whole log read first, for its figures, its flight or its maps, then converted: with
    // --stats, --flight-only or a map format only. Without a range the overlay's bytes are those
    // of the reading in pieces. The maps of every format come from one reading of the log.
    platform::Result<void> convertWhole(const std::string& path, std::optional<LogFigures>& stats,
                                        std::optional<MapExport>& map) {
        const auto lines = platform::readLogLines(path);
        if (!lines) {
            return lines.error();
        }
        if (!options_.mapFormats.empty() && !options_.flightOnly) {
            map = prepareMapExport(*lines, options_.dZ, options_.altitude);
            if (table_ != nullptr) {
                stats = figuresOf(map->picture, readLogHeader(*lines), options_, true);
            }
        } else if (table_ != nullptr || options_.flightOnly) {
            stats = figuresOf(*lines, options_, table_ != nullptr);
        }
        const bool ranged = options_.flightOnly && stats->all.flight.takeoffFound;
        const auto flightRange = [&stats] {
            return FixRange{stats->all.flight.takeoffStep, stats->all.flight.landingStep};
        };
        if (!options_.mapFormats.empty() && options_.flightOnly) {
            // The flight's steps are numbered in the reading the track chose.
            map = ranged ? prepareMapExport(*lines, options_.dZ, stats->all.altitudeSource,
                                            flightRange())
                         : prepareMapExport(*lines, options_.dZ, options_.altitude);
        }
        wholeName_ = overlayName(*lines, platform::fileNameOf(path));
        if (!options_.writeOverlay) {
            return {};
        }
        if (ranged) {
            conversion_.start(options_.dZ, tmpl_, stats->all.altitudeSource, flightRange());
        } else {
            conversion_.start(options_.dZ, tmpl_, options_.altitude);
        }
        conversion_.text(lines->text());
        return {};
    }

    // Converts the log into memory from a copy of the template's state.
    platform::Result<void> readWhole(const std::string& path) {
        conversion_.start(options_.dZ, tmpl_, options_.altitude);
        const platform::Result<void> read = platform::readFileInPieces(
            path, readBuffer_, [this](std::string_view piece) { return conversion_.text(piece); });
        if (read) {
            OverlayTemplate scratch = tmpl_;
            conversion_.finish(scratch);
        }
        return read;
    }

    // Writes a log's outputs as one: each to a temporary file, and only when every one of them
    // is complete are they committed; when one cannot be, none stays (those committed already
    // are taken back), so a rerun finds no orphan to number around. Reported here; false when
    // the log's outputs were not written.
    bool writeOutputs(const std::string& path, const std::vector<std::string>& targets,
                      const std::vector<std::function<void(ByteSink&)>>& writers) {
        std::vector<std::unique_ptr<platform::AtomicFileSink>> sinks;
        std::optional<std::size_t> failed;
        std::string why;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            sinks.push_back(std::make_unique<platform::AtomicFileSink>(targets[i]));
            try {
                writers[i](*sinks.back());
            } catch (const std::exception& error) {
                if (!failed) {
                    failed = i;
                    why = std::string("not written: ") + error.what();
                }
            }
            if (!failed && sinks.back()->failed()) {
                failed = i;
                why = "not written: " + sinks.back()->failure();
            }
        }
        std::vector<std::size_t> committed;
        for (std::size_t i = 0; i < targets.size() && !failed; ++i) {
            platform::AtomicFileSink& sink = *sinks[i];
            if ((options_.overwrite ? sink.commit() : sink.commitWithoutReplacing()).ok()) {
                committed.push_back(i);
            } else {
                failed = i;
                why = sink.targetExists() ? "appeared while it was written; left as it was"
                                          : "not written: " + sink.failure();
            }
        }
        if (!failed) {
            return true;
        }
        for (const std::size_t i : committed) {
            platform::removeFile(sinks[i]->writtenPath());
        }
        sinks.clear(); // the temporary files of the others go
        for (const std::string& target : targets) {
            namer_.release(target);
        }
        report(progress_, targets[*failed], why + " (log " + path + ")");
        if (targets.size() > 1) {
            std::string others;
            for (std::size_t i = 0; i < targets.size(); ++i) {
                if (i != *failed) {
                    others += (others.empty() ? "" : ", ") + targets[i];
                }
            }
            report(progress_, path, "none of its files kept: " + others + " not written either");
        }
        return false;
    }

    // Fails when the log cannot be read; a target that cannot be written is reported here.
    platform::Result<void> convert(const std::string& path) {
        // The log is converted as it is read, into the overlay's bytes in memory; the template
        // takes its new state only once the whole log is read.
        std::optional<LogFigures> stats;
        std::optional<MapExport> map;
        const bool whole = table_ != nullptr || options_.flightOnly || !options_.mapFormats.empty();
        const platform::Result<void> read =
            whole ? convertWhole(path, stats, map) : convertInPieces(path);
        if (!read) {
            return read;
        }
        std::string name = wholeName_;
        AltitudeSource altitude = map ? map->picture.altitude : AltitudeSource::Pressure;
        if (options_.writeOverlay) {
            conversion_.finish(tmpl_);
            altitude = conversion_.altitudeSource();
            name = overlayName(conversion_.flightDate().value_or(""), platform::fileNameOf(path));
        }
        if (options_.altitude == AltitudeChoice::Auto && !options_.quiet &&
            altitude == AltitudeSource::Gnss) {
            report(progress_, path, gnssAltitudeNote);
        }
        // Written as any log is, so a run's files stay what they are, but not in silence.
        const bool withoutFixes =
            options_.writeOverlay ? !conversion_.holdsPoints() : map->picture.fixCount == 0;
        if (withoutFixes && !options_.quiet) {
            report(progress_, path,
                   options_.writeOverlay ? noFixesNote
                                         : "no fix with a position: its map "
                                           "files hold no track");
        }
        if (stats) {
            noteClock(path, stats->all);
        }
        const std::vector<std::string> targets = namer_.claim(name, extensions_);
        // The overlay is written even when a map cannot be, so the template's state moves on as
        // a complete conversion moves it.
        std::vector<std::function<void(ByteSink&)>> writers;
        if (options_.writeOverlay) {
            writers.emplace_back([this](ByteSink& sink) { conversion_.writeTo(sink); });
        }
        const std::string logName(platform::fileNameOf(path));
        MapOptions mapOptions;
        mapOptions.extrude = options_.extrude;
        for (const MapFormat format : options_.mapFormats) {
            writers.emplace_back(
                [&, format](ByteSink& sink) { writeMap(format, *map, logName, sink, mapOptions); });
        }
        const bool allWritten = writeOutputs(path, targets, writers);
        if (!options_.quiet && allWritten) {
            progress_.clear();
            for (const std::string& target : targets) {
                std::fprintf(stdout, "%s\n", target.c_str());
            }
        }
        if (!allWritten) {
            ++counts_.failed;
            return {};
        }
        ++(withoutFixes ? counts_.withoutFixes : counts_.converted);
        if (table_ != nullptr) {
            table_->add(path, targets.front(), stats->each, stats->scores);
        }
        return {};
    }

    const Options& options_;
    OverlayTemplate& tmpl_;
    StatisticsTable* table_;
    OutputNamer namer_;
    ProgressLine progress_;
    BatchCounts counts_;
    // Kept from log to log: the room of the records and of one piece of the file.
    OverlayConversion conversion_{platform::largeBlockMemory()};
    std::vector<char> readBuffer_;
    std::string wholeName_; // the output name of a log read whole
    // The extensions written, in the order of the outputs: the overlay's first.
    std::vector<std::string_view> extensions_ = [this] {
        std::vector<std::string_view> extensions;
        if (options_.writeOverlay) {
            extensions.push_back(".ovl");
        }
        for (const MapFormat format : options_.mapFormats) {
            extensions.push_back(mapExtension(format));
        }
        return extensions;
    }();
};

} // namespace

bool loadTemplate(const std::string& path, OverlayTemplate& tmpl) {
    const auto result = platform::readOverlayTemplate(path);
    if (!result) {
        std::fprintf(stderr, "%s: template %s: %s\n", programName, path.c_str(),
                     result.error().text.c_str());
        return false;
    }
    const platform::TemplateFileRead& read = *result;
    if (!read.overlayTemplate) {
        std::fprintf(stderr,
                     "%s: template %s: too short (%zu bytes); a template overlay has at "
                     "least %zu\n",
                     programName, path.c_str(), read.bytesRead, OverlayTemplate::size);
        return false;
    }
    tmpl = *read.overlayTemplate;
    return true;
}

std::vector<std::string> collectLogs(const Options& options, bool& searchFailed) {
    std::vector<std::string> logs;
    for (const std::string& input : options.inputs) {
        if (!platform::isFolder(input)) {
            logs.push_back(input); // a log, or a name that fails when it is read
            continue;
        }
        platform::searchFiles(
            input, options.mask, [&logs](const std::string& path) { logs.push_back(path); }, {},
            [&searchFailed](const platform::PlatformError& error) {
                searchFailed = true;
                std::fprintf(stderr, "%s: %s: cannot search: %s\n", programName, error.path.c_str(),
                             error.text.c_str());
            });
    }
    return logs;
}

BatchCounts runBatch(const Options& options, const std::vector<std::string>& logs,
                     OverlayTemplate& tmpl, StatisticsTable* table) {
    Batch batch(options, tmpl, table);
    batch.run(logs);
    return batch.counts();
}

bool writeStatisticsTable(const Options& options, const StatisticsTable& table) {
    const std::string& text = table.text();
    platform::AtomicFileSink sink(options.statsPath);
    sink.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (const platform::Result<void> written = sink.commit(); !written) {
        std::fprintf(stderr, "%s: %s: not written: %s\n", programName, options.statsPath.c_str(),
                     written.error().text.c_str());
        return false;
    }
    return true;
}

} // namespace flugweg::cli
