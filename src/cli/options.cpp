/*
 * Turns the command line into a filled `Options` or an exit status. The options are declared on a
 * CLI11 app that writes through references, some straight into `options` and some into local text
 * that is translated after the parse. CLI11 settles spelling, permitted words and exclusions; the
 * checks after it cover what depends on several options or on the file system. The first failed
 * check is reported on stderr and ends in `exitUsage`, so `options` is complete only when nothing
 * is returned.
 */
#include "cli/options.h"

#include "conversion/decimal_text.h"
#include "export/map_writers.h"
#include "platform/file_status.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <map>

#ifndef FLUGWEG_VERSION
#define FLUGWEG_VERSION "unknown"
#endif

namespace flugweg::cli {

namespace {

// Shown by --help along with the option list. Option names and the exit statuses 0, 1 and 2 are
// repeated here as plain text, so a change to an option or to the exit constants in options.h has
// to be carried over by hand.
constexpr const char* examples = R"(
Examples:
  Convert every log of a season, searching all subfolders:
    flugweg-convert --template template.ovl --output-dir ~/overlays ~/flights/2015
  Two logs with an altitude step of 2.5 m, replacing outputs of an earlier run:
    flugweg-convert -t template.ovl --dz 2.5 --overwrite 150701.igc 150702.igc
  Show what would be written, and under which names, without writing anything:
    flugweg-convert -t template.ovl --list ~/flights
  Look at the climbs and glides a dZ of 5 m gives, before converting:
    flugweg-convert --dz 5 --svg flight.svg 150701.igc
  A season's logbook, one row of figures per log, without writing overlays:
    flugweg-convert -t template.ovl --list --stats season.csv ~/flights/2015
  Only the flight on the map, without the drive or walk to the launch:
    flugweg-convert -t template.ovl --flight-only ~/flights/2015
  The same climbs and glides for Google Earth and as GPX, beside the overlays:
    flugweg-convert -t template.ovl --format ovl,kml,gpx ~/flights/2015
  Only KML, which needs no template:
    flugweg-convert --format kml --dz 2 150701.igc

Exit status: 0 when every log converted (with --svg: the picture written), 1 when any failed,
2 for a wrong command line.)";

// Only reports: the caller still has to return `exitUsage` itself.
void usageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nRun with --help for more information.\n", programName,
                 message.c_str());
}

} // namespace

std::optional<int> readCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Converts IGC flight logs into Karvo overlay files (.ovl): the climbs and the "
                 "glides of each flight as line objects, with the header of a template overlay.",
                 programName};
    app.set_version_flag("--version", std::string(programName) + " " + FLUGWEG_VERSION);
    app.footer(examples);

    // These locals, like `statsFormat` and `scoringName` below, are bound by reference and written
    // during `app.parse`, so they must outlive that call. Their initial values apply when the
    // option is not given; `default_str` only sets what the help shows, so the two have to be kept
    // equal.
    std::string dZText = "0";
    std::vector<std::string> formats{"ovl"};
    app.add_option("-t,--template", options.templatePath,
                   "The template overlay (at least 185 bytes) whose headers every overlay copies; "
                   "required when overlays are written")
        ->type_name("FILE");
    // Taken as text, not as a float, so that `readFloatSetting` alone decides further down what
    // counts as a number and the message can quote the input.
    app.add_option("--dz", dZText,
                   "Altitude step in metres between two fixes of a climb (0 or more)")
        ->type_name("METRES")
        ->default_str("0");
    const std::map<std::string, AltitudeChoice> altitudes{{"auto", AltitudeChoice::Auto},
                                                          {"pressure", AltitudeChoice::Pressure},
                                                          {"gnss", AltitudeChoice::Gnss}};
    // The transformer replaces the word by its enum value while parsing, in whatever case it is
    // typed, and refuses a word outside the map. The empty description keeps the enum's numbers
    // out of the help.
    app.add_option("--altitude", options.altitude,
                   "Altitude dZ is measured on: pressure, gnss, or auto, the pressure altitude "
                   "unless a log has none (0 in every fix, as phone apps and GPS-only recorders "
                   "write) and gives a GNSS altitude, which is then used, with a note")
        ->type_name("auto|pressure|gnss")
        ->transform(CLI::CheckedTransformer(altitudes, CLI::ignore_case).description(""))
        ->default_str("auto");
    CLI::Option* mask = app.add_option("-m,--mask", options.mask,
                                       "Mask of the logs searched for in folders (* and ?)")
                            ->type_name("GLOB")
                            ->capture_default_str();
    CLI::Option* outputDir =
        app.add_option("-o,--output-dir", options.outputFolder,
                       "Folder the overlays are written to (default: the current folder)")
            ->type_name("DIR");
    // `check` tests the words without changing them, so KML typed in capitals passes and still has
    // to be lowered after the parse. Where `kmzWritten` is false, kmz is missing from the
    // permitted words and is refused as a usage error.
    CLI::Option* format =
        app.add_option("--format", formats,
                       "What is written of each log, one or more of: ovl (the overlay), kml (KML "
                       "2.2 for Google Earth: the climbs coloured by climb rate and the glides in "
                       "two folders with their figures and times, the flight as a timed track at "
                       "its GNSS altitude where the log has one, the task as a line on the "
                       "ground, takeoff, landing and the strongest climb), kmz (the KML "
                       "compressed), gpx (GPX 1.1: a track per flight with a segment per climb or "
                       "glide in the order flown, the task as a route). Each named like the "
                       "overlay (010715.kml), with one number for all; when one of a log's files "
                       "cannot be written, none of them is kept")
            ->type_name("ovl,kml,kmz,gpx")
            ->delimiter(',')
            ->check(CLI::IsMember(kmzWritten ? std::vector<std::string>{"ovl", "kml", "kmz", "gpx"}
                                             : std::vector<std::string>{"ovl", "kml", "gpx"},
                                  CLI::ignore_case))
            ->default_str("ovl");
    CLI::Option* overwrite =
        app.add_flag("--overwrite", options.overwrite,
                     "Replace existing overlays instead of giving new ones the next free name");
    CLI::Option* list = app.add_flag(
        "--list", options.listOnly,
        "Print each log that would be converted and its overlay's name; write nothing");
    CLI::Option* stats =
        app.add_option("--stats", options.statsPath,
                       "Write the figures of every flight converted (or listed, with --list) to "
                       "this CSV file, one row each with a header row: takeoff and landing, "
                       "flight time, altitudes, the climbs and glides at --dz, distances on a "
                       "sphere of 6371 km; a log without a takeoff gets one row for the whole log. "
                       "A log that fails gets no row. Replaces an older file")
            ->type_name("FILE");
    std::string statsFormat = "en";
    app.add_option("--stats-format", statsFormat,
                   "en: commas and decimal points (the default); de: semicolons, decimal commas "
                   "and a UTF-8 byte-order mark, as a German spreadsheet opens it")
        ->check(CLI::IsMember({"en", "de"}))
        ->needs(stats);
    std::string scoringName = "xcontest";
    app.add_option("--scoring", scoringName,
                   "The cross-country league whose rules score each flight in the --stats rows: "
                   "xcontest (the default), ffvl, or none. The best free distance over up to "
                   "three turnpoints, flat or FAI triangle, found exactly over the flight's fixes "
                   "on the WGS84 ellipsoid")
        ->check(CLI::IsMember({"xcontest", "ffvl", "none"}));
    app.add_option("--score-time", options.scoreSeconds,
                   "The longest the search for a flight's score may take, in seconds; what it "
                   "found by then is written and noted as provisional (default 10)")
        ->check(CLI::PositiveNumber)
        ->type_name("SECONDS");
    CLI::Option* flightOnly = app.add_flag(
        "--flight-only", options.flightOnly,
        "Write only the fixes from the detected takeoff to the landing (moving faster than 15 "
        "km/h or climbing or sinking more than 1 m/s for 30 s; at rest for 3 min), so that a "
        "drive or walk to the launch stays off the map. A log without a takeoff is written "
        "whole. Task lines still set the kind byte");
    // CLI11 applies an exclusion in both directions, so the order of the options on the command
    // line does not matter. Only a --format that was given clashes; its default of ovl does not,
    // which is why the template check below has to look at `svgPath`.
    app.add_option("--svg", options.svgPath,
                   "Draw the one INPUT log into an SVG picture instead of converting: its climb "
                   "and glide segments exactly as they would be written at --dz, the task points, "
                   "the barogram with takeoff and landing, and the flight's figures. Writes no "
                   "overlay and needs no template")
        ->type_name("FILE")
        ->excludes(list)
        ->excludes(overwrite)
        ->excludes(outputDir)
        ->excludes(mask)
        ->excludes(stats)
        ->excludes(flightOnly)
        ->excludes(format);
    app.add_flag("--extrude", options.extrude,
                 "KML and KMZ: hang a curtain from every climb and glide down to the ground");
    app.add_flag("-q,--quiet", options.quiet,
                 "Print only errors: no written files, progress, notes or summary");
    app.add_option("INPUT", options.inputs,
                   "Logs, converted in the order given, and folders, searched with the mask "
                   "including all their subfolders")
        ->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 leaves the parse by an exception for these two as well, with exit code 0, and
        // `app.exit` then prints the text asked for. Real errors bypass `app.exit`, so that they
        // get this program's wording and status 2 instead of CLI11's own codes.
        if (error.get_exit_code() == 0) { // --help or --version
            app.exit(error);
            return exitConverted;
        }
        usageError(error.what());
        return exitUsage;
    }
    options.statsGerman = statsFormat == "de";
    options.league = scoring::leagueNamed(scoringName);

    // `writeOverlay` starts as true in `Options`, so it is reset first and the list alone decides:
    // `--format KML,kml,gpx` gives no overlay and the map formats Kml and Gpx, in the order typed
    // and without the repeat.
    options.writeOverlay = false;
    options.mapFormats.clear();
    for (std::string name : formats) {
        for (char& c : name) {
            // Lowers ASCII letters whatever the locale: 'K' - 'A' + 'a' is 'k'.
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        const auto add = [&options](MapFormat map) {
            if (std::find(options.mapFormats.begin(), options.mapFormats.end(), map) ==
                options.mapFormats.end()) {
                options.mapFormats.push_back(map);
            }
        };
        if (name == "ovl") {
            options.writeOverlay = true;
        } else {
            // The last case needs no test: the parse let through only the listed names, so what is
            // neither ovl, kml nor kmz is gpx. A format added to that list needs its own case
            // here, or it would be taken for GPX.
            add(name == "kml" ? MapFormat::Kml : name == "kmz" ? MapFormat::Kmz : MapFormat::Gpx);
        }
    }
    // Comes after the loop because the formats decide whether an overlay is written. `listOnly` is
    // not consulted, so --list needs the template too; a picture does not.
    if (options.svgPath.empty() && options.writeOverlay && options.templatePath.empty()) {
        usageError("--template is required");
        return exitUsage;
    }
    if (!options.svgPath.empty()) {
        // INPUT is required by the parser, so a wrong count here means two or more.
        if (options.inputs.size() != 1) {
            usageError("--svg draws one log; " + std::to_string(options.inputs.size()) +
                       " INPUTs given");
            return exitUsage;
        }
        if (platform::isFolder(options.inputs.front())) {
            usageError("--svg draws one log; " + options.inputs.front() + " is a folder");
            return exitUsage;
        }
    }

    const std::optional<float> dZ = readFloatSetting(dZText);
    if (!dZ) {
        usageError("--dz: \"" + dZText + "\" is not a number");
        return exitUsage;
    }
    if (*dZ < 0) {
        usageError("--dz: " + dZText + " is negative; the altitude step is 0 or more");
        return exitUsage;
    }
    options.dZ = *dZ;
    // The folder must exist already. Testing it here, before a log is read, keeps a mistyped name
    // from surfacing halfway through a run; an empty name means the current folder and skips the
    // test.
    if (!options.outputFolder.empty() && !platform::isFolder(options.outputFolder)) {
        usageError("--output-dir: " + options.outputFolder + " is not a folder");
        return exitUsage;
    }
    return std::nullopt;
}

} // namespace flugweg::cli
