// flugweg-convert --stats (a row of figures per log) and --flight-only (only the flight written).

#include "cli/statistics_table.h"
#include "conversion/line_buffer.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "support/converter_process.h"
#include "support/corpus.h"
#include "support/igc_text.h"
#include "support/overlay_records.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace flugweg::testing {
namespace {

namespace fs = std::filesystem;

using Row = std::map<std::string, std::string>;

// The rows of a CSV text by its header's column names; fields hold no quotes here but the
// log's path, which is quoted only when it holds a comma.
std::vector<Row> csvRows(const std::string& text) {
    // Fields are collected line by line first and named only afterwards, because the column names
    // are in the first line. An empty text leaves this list empty, and the result is then an empty
    // list of rows, not a failure.
    std::vector<std::vector<std::string>> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without CRLF gives npos here. The count npos - at is then far longer than
        // the text, and substr cuts it at the text's end, so that line is still read whole.
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        // Steps over the two bytes of the CRLF. Setting at to the size after an unended line is
        // what ends the loop, since npos + 2 would wrap round to the front of the text.
        at = end == std::string::npos ? text.size() : end + 2;
        // Starts with one empty field, so fields.back() is valid from the first character on, and
        // two separators in a row leave an empty field between them.
        std::vector<std::string> fields(1);
        // The quote state starts anew on each line. The text is split at CRLF before quotes are
        // looked at, so a quoted field must not hold a line break.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                // Inside quotes a doubled quote stands for one: the field "b""c" is read as b"c.
                // The second quote is skipped so that it does not also close the field.
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    fields.back() += '"';
                    ++i;
                } else {
                    // A single quote only switches the state and is not kept. For "logs/b,c.igc"
                    // in quotes the comma is then an ordinary character, and the path comes out as
                    // one field without its quotes.
                    quoted = !quoted;
                }
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        lines.push_back(fields);
    }
    std::vector<Row> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one
        // to return. Reading goes on after a mismatch, so the loop below is bounded by the shorter
        // of the two lines.
        EXPECT_EQ(lines[i].size(), lines[0].size()) << "row " << i;
        Row row;
        for (std::size_t k = 0; k < std::min(lines[0].size(), lines[i].size()); ++k) {
            row[lines[0][k]] = lines[i][k];
        }
        rows.push_back(row);
    }
    return rows;
}

// Works out the figures in the test's own process from the same log file, as a reference for what
// the program wrote in its table. The dZ must be the one given to the program as --dz, or the
// segment counts of the two are not comparable.
FlightStatistics libraryStatistics(const fs::path& log, float dZ) {
    const LineBuffer lines(readBytes(log));
    return flightStatistics(readLogTrack(lines, dZ), readLogHeader(lines));
}

// Each test gets a folder of its own with a template and two logs. a.igc has a known walk, flight
// and walk; b,c.igc has a comma in its name, so its path is quoted in a comma-separated table.
// Tests add further logs to the folder before they run the program.
class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template lies beside the logs folder and not in it, so a run over "logs" meets only
        // logs.
        writeFile(folder / "template.ovl", templateBytes());
        writeFile(folder / "logs/a.igc", walkFlyWalkLog());
        writeFile(folder / "logs/b,c.igc", igcLog("020715", 400));
        fs::create_directories(folder / "out");
        // The rights are set explicitly because those of a new folder depend on the umask. A run
        // under asUnprivileged() has to create its overlays and its table in here.
        fs::permissions(folder / "out", fs::perms::all);
        fs::permissions(folder / "logs", fs::perms::all);
    }
    // The program is run with this folder as its working directory. Relative arguments therefore
    // come back as relative paths in the table, such as logs/a.igc, and can be compared with fixed
    // strings.
    TempFolder folder;
};

TEST_F(StatisticsTest, OneRowPerLogConvertedAndNoneForALogThatFailed) {
    // A log built like the others, with a date of its own. Its rights alone are what makes it
    // fail.
    writeFile(folder / "logs/secret.igc", igcLog("030715"));
    fs::permissions(folder / "logs/secret.igc", fs::perms::none);
    // Run without privileges, because a process with root's rights would read the file in spite of
    // its empty permission bits, and the test would see three rows.
    const ConverterRun result = runConverter(
        {"-t", "template.ovl", "-o", "out", "--dz", "2", "--stats", "out/season.csv", "logs"},
        folder.path(), asUnprivileged());
    // One failed log makes the status 1 although the other two were converted. A wrong command
    // line gives 2 instead.
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("secret.igc: Permission denied"), std::string::npos) << result.err;
    const std::string csv = readFile(folder / "out/season.csv");
    ASSERT_TRUE(
        csv.starts_with("log,overlay,date,flight,landing_date,utc_offset_min,first_fix_utc,"))
        << csv;
    // Each name is given with a comma on both sides, so that only a whole column name matches and
    // not part of a longer one. The first columns, which include the one without a leading comma,
    // are covered by the check of the beginning above.
    for (const char* column :
         {",takeoff_utc,", ",flight_time_s,", ",max_altitude_m,", ",altitude_source,",
          ",climb_segments,", ",climb_time_share,", ",height_gained_m,", ",mean_climb_m_s,",
          ",best_climb_gain_m,", ",glide_distance_km,", ",mean_glide_ratio,", ",track_km,"}) {
        // Only the header line is searched, up to the first CRLF, so that no text in a row can
        // pass for a column.
        EXPECT_NE(csv.substr(0, csv.find("\r\n")).find(column), std::string::npos) << column;
    }
    const std::vector<Row> rows = csvRows(csv);
    // ASSERT, because the checks below index rows 0 and 1 and would read past the end of a shorter
    // list.
    ASSERT_EQ(rows.size(), 2u) << csv;
    // In the order the folder is searched and converted.
    EXPECT_EQ(rows[0].at("log"), "logs/a.igc");
    // The overlay is named after the log's date as year, month and day with two digits each:
    // 2001-07-15 gives 010715, and 020715 in the second log, which is 2 July 2015, gives 150702.
    EXPECT_EQ(rows[0].at("overlay"), "out/010715.ovl");
    EXPECT_EQ(rows[1].at("log"), "logs/b,c.igc");
    EXPECT_EQ(rows[1].at("overlay"), "out/150702.ovl");

    // walkFlyWalkLog: takeoff at fix 29 (11:04:50), landing at fix 89 (11:14:50).
    const Row& a = rows[0];
    EXPECT_EQ(a.at("date"), "2001-07-15");
    EXPECT_EQ(a.at("takeoff_found"), "1");
    // The fixes are 10 s apart from 11:00:00 on: fix 29 is 290 s later, at 11:04:50, and fix 89 is
    // 890 s later, at 11:14:50. The 60 intervals between them are the 600 s of flight time.
    EXPECT_EQ(a.at("takeoff_utc"), "11:04:50");
    EXPECT_EQ(a.at("landing_utc"), "11:14:50");
    // at() throws for a column that is missing, so this checks that the column exists and is left
    // empty for this log.
    EXPECT_EQ(a.at("takeoff_local"), "");
    EXPECT_EQ(a.at("flight_time_s"), "600");
    EXPECT_EQ(a.at("altitude_source"), "pressure");
    EXPECT_EQ(a.at("dz_m"), "2.00");
    // The step is 2, as in the run's --dz 2. Segment counts and heights are compared with the
    // library's instead of being written here as numbers.
    const FlightStatistics s = libraryStatistics(folder / "logs/a.igc", 2);
    EXPECT_EQ(a.at("climb_segments"), std::to_string(s.climbSegments));
    EXPECT_EQ(a.at("glide_segments"), std::to_string(s.glideSegments));
    // The cast drops any fraction of a metre, as the column is expected to hold a whole number.
    EXPECT_EQ(a.at("max_altitude_m"), std::to_string(static_cast<int>(s.highestMetres)));
    EXPECT_EQ(a.at("height_gained_m"), std::to_string(static_cast<int>(s.heightGainedMetres)));
    // Without this the comparisons above could agree on a log that has no climbs worth counting.
    EXPECT_GT(s.climbSegments, 1u);
    // 60 strides of 0.030' of latitude on the sphere of 6371 km.
    EXPECT_EQ(a.at("track_km"), "3.336");
    EXPECT_EQ(a.at("flight"), "1");
    EXPECT_EQ(a.at("flights"), "1");
    EXPECT_EQ(a.at("landing_date"), "2001-07-15");
    EXPECT_EQ(a.at("flight_time_hm"), "0:10");
    // Empty because a takeoff was found. A log without one gets a note here, as the German test
    // shows.
    EXPECT_EQ(a.at("note"), "");
}

// --stats-format de: what a German spreadsheet opens as it is.
TEST_F(StatisticsTest, GermanFormatWritesSemicolonsDecimalCommasAndAByteOrderMark) {
    // Three fixes at one height and with no movement, so that no takeoff can be found. The date
    // 160701 is 16 July 2001, hence the overlay 010716.ovl below.
    writeFile(folder / "logs/still.igc", fixLog("HFDTE160701", {500, 500, 500}));
    const ConverterRun result =
        runConverter({"-t", "template.ovl", "-o", "out", "--dz", "2.5", "--stats", "out/season.csv",
                      "--stats-format", "de", "logs/a.igc", "logs/still.igc"},
                     folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string csv = readFile(folder / "out/season.csv");
    // The first three bytes are the UTF-8 byte order mark, by which a spreadsheet knows the
    // encoding. The hex escape ends before the l of log only because l is no hex digit; a column
    // name starting with a to f would need the literal split there.
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBFlog;overlay;date;flight;landing_date;")) << csv;
    // The first byte after the header's CRLF. The first row runs from here to the next CRLF,
    // without that line ending.
    const std::size_t rowBegin = csv.find("\r\n") + 2;
    const std::string row = csv.substr(rowBegin, csv.find("\r\n", rowBegin) - rowBegin);
    EXPECT_TRUE(row.starts_with("logs/a.igc;out/010715.ovl;2001-07-15;1;2001-07-15;")) << row;
    EXPECT_NE(row.find(";2,50;"), std::string::npos) << row;  // dZ with a decimal comma
    EXPECT_NE(row.find(";3,336;"), std::string::npos) << row; // the track in km
    // Counts separators, which are one fewer than the fields. The equal count in header and row
    // below shows that no column is missing and that no text in the row brought in a semicolon of
    // its own.
    const auto fields = [](std::string_view text) {
        return std::count(text.begin(), text.end(), ';');
    };
    EXPECT_EQ(fields(row), fields(csv.substr(0, rowBegin))) << row;
    // A log that never moved: one row for the whole log, which says so.
    const std::string still = csv.substr(csv.find("logs/still.igc"));
    // After the date come two empty fields, flight and landing_date: with no flight found there is
    // neither a number for it nor a day on which it ended.
    EXPECT_TRUE(still.starts_with("logs/still.igc;out/010716.ovl;2001-07-16;;;")) << still;
    // The slash after the sentence is part of the check: a further note follows in the same field,
    // joined by " / ".
    EXPECT_NE(still.find(";no takeoff found: the whole log counted / "), std::string::npos)
        << still;

    // Any status but 0 will do here; the test asks only that the option is refused without a table
    // to apply it to.
    EXPECT_NE(
        runConverter({"-t", "template.ovl", "--stats-format", "de", "logs/a.igc"}, folder.path())
            .status,
        0)
        << "--stats-format needs --stats";
}

// Takes a date and a number of days to add. The cases are no day added, a day that carries into
// the next month and year, the leap day of 2024, and a log without a date, which stays without
// one.
TEST(StatisticsDate, LandingDateAfterMidnight) {
    EXPECT_EQ(cli::dateAfter("2016-11-08", 0), "2016-11-08");
    EXPECT_EQ(cli::dateAfter("2016-12-31", 1), "2017-01-01");
    EXPECT_EQ(cli::dateAfter("2024-02-28", 1), "2024-02-29");
    EXPECT_EQ(cli::dateAfter("", 1), "");
}

TEST_F(StatisticsTest, ListedLogsGetTheirRowsAndNothingElseIsWritten) {
    const ConverterRun result =
        runConverter({"-t", "template.ovl", "-o", "out", "--list", "--stats", "season.csv", "logs"},
                     folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<Row> rows = csvRows(readFile(folder / "season.csv"));
    ASSERT_EQ(rows.size(), 2u);
    // The overlay column tells the path the overlay would be written to, although --list writes
    // none.
    EXPECT_EQ(rows[0].at("overlay"), "out/010715.ovl");
    EXPECT_EQ(rows[1].at("overlay"), "out/150702.ovl");
    EXPECT_TRUE(fs::is_empty(folder / "out"));
}

TEST_F(StatisticsTest, TableThatCannotBeWrittenFailsTheRunButNotTheOverlays) {
    // The folder "nowhere" does not exist, and the program is not expected to create it. The logs
    // themselves are all readable, so the table alone makes the status 1.
    const ConverterRun result =
        runConverter({"-t", "template.ovl", "-o", "out", "--stats", "nowhere/season.csv", "logs"},
                     folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("nowhere/season.csv: not written: "), std::string::npos)
        << result.err;
    // The whole list of names is compared, so an overlay that is missing fails the test and so
    // does any file left over beside them.
    EXPECT_EQ(namesIn(folder / "out"), (std::vector<std::string>{"010715.ovl", "150702.ovl"}));
}

// The points of every record of an overlay file.
std::vector<TrackPoint> overlayPoints(const fs::path& file) {
    const auto records = parseOverlayRecords(readFile(file));
    // EXPECT, as the function has a value to return. A file that does not parse is reported here
    // and then counts as having no points.
    EXPECT_TRUE(records.has_value()) << file;
    std::vector<TrackPoint> points;
    // value_or returns a list by value, and the range-for keeps it alive for the whole loop, so
    // the references to its records stay valid.
    for (const OverlayRecord& record : records.value_or(std::vector<OverlayRecord>{})) {
        points.insert(points.end(), record.points.begin(), record.points.end());
    }
    return points;
}

// walkFlyWalkLog as a phone writes it: 0 in every pressure field, the height in the GNSS field
// only. On the walk to the launch one fix's pressure field does not read, so that fix yields a
// position under the GNSS altitude alone and the readings number the later fixes apart.
std::string withoutPressureAltitude(const std::string& log) {
    std::string text;
    int fixes = 0;
    // The loop has no step of its own: at moves on to the end of each line inside. The log must
    // end every line in CRLF, the last one too, since the end of a line is found by it.
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = log.find("\r\n", at) + 2;
        std::string line = log.substr(at, end - at);
        at = end;
        // Only B records, the fixes, have altitude fields. The line still holds its CRLF, so there
        // is a character at 0 even in an empty line.
        if (line[0] == 'B') {
            // In a B record the pressure altitude takes the five characters from 25 on, and the
            // GNSS altitude the next five. The replacement has the same length, so the GNSS field
            // stays in place. Counting from 0, fix 10 is the one that does not read, well before
            // the takeoff at fix 29.
            line.replace(25, 5, fixes++ == 10 ? "xxxxx" : "00000");
        }
        text += line;
    }
    return text;
}

// The phone's log holds the heights of a.igc in its GNSS field: its figures are a.igc's.
TEST_F(StatisticsTest, ALogWithoutPressureAltitudeCountsItsGnssAltitude) {
    writeFile(folder / "logs/phone.igc", withoutPressureAltitude(walkFlyWalkLog()));
    // a.igc is named first and so becomes row 0, the reference for the phone's row.
    const ConverterRun result =
        runConverter({"-t", "template.ovl", "--dz", "2", "--list", "--stats", "season.csv",
                      "logs/a.igc", "logs/phone.igc"},
                     folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("phone.igc: no pressure altitude in the log, GNSS altitude used"),
              std::string::npos)
        << result.err;
    const std::vector<Row> rows = csvRows(readFile(folder / "season.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("altitude_source"), "pressure");
    EXPECT_EQ(rows[1].at("altitude_source"), "gnss");
    // The columns that follow from track and altitude. They are compared as text, so their format
    // must agree too. Those that differ by nature, such as the log's path and the altitude source,
    // are left out.
    for (const char* column :
         {"takeoff_utc", "landing_utc", "min_altitude_m", "max_altitude_m", "takeoff_altitude_m",
          "climb_segments", "height_gained_m", "glide_segments", "glide_height_lost_m", "track_km",
          "overlay_climb_segments"}) {
        EXPECT_EQ(rows[1].at(column), rows[0].at(column)) << column;
    }
}

TEST_F(StatisticsTest, FlightOnlyWritesNoPointBeforeTakeoffOrAfterLanding) {
    writeFile(folder / "logs/phone.igc", withoutPressureAltitude(walkFlyWalkLog()));
    const fs::path corpus(FLUGWEG_CORPUS_DIR);
    // The list's type is deduced from its elements, so all of them must be of one type; the paths
    // in the test folder are therefore wrapped in fs::path.
    for (const fs::path& log : {fs::path(folder / "logs/a.igc"), corpus / "igc_lib/olsztyn.igc",
                                fs::path(folder / "logs/phone.igc"), corpus / "go-igc/0159.igc"}) {
        SCOPED_TRACE(log.string());
        // Emptied for each log, so that each of the two folders holds this log's overlay alone and
        // the first name found is the right one.
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out/all");
        fs::create_directories(folder / "out/flight");
        ASSERT_EQ(runConverter({"-t", "template.ovl", "-o", "out/all", log.string()}, folder.path())
                      .status,
                  0);
        const ConverterRun result =
            runConverter({"-t", "template.ovl", "-o", "out/flight", "--flight-only", log.string()},
                         folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string name = namesIn(folder / "out/all").front();
        // Leaving out the ground must neither change the overlay's name nor produce a second file.
        ASSERT_EQ(namesIn(folder / "out/flight"), std::vector<std::string>{name});

        const LogTrack picture = readLogTrack(LineBuffer(readBytes(log)), 0);
        // The header is left empty, because only the bounds of the flight and its number of fixes
        // are used here.
        const FlightStatistics stats = flightStatistics(picture, {});
        // Without a takeoff there would be no ground to leave out, and the comparison below would
        // mean nothing.
        ASSERT_TRUE(stats.flight.takeoffFound);
        // The flight's steps are those of the GNSS reading for a log without pressure altitude.
        EXPECT_EQ(picture.altitude, log.filename() == "phone.igc" || log.filename() == "0159.igc"
                                        ? AltitudeSource::Gnss
                                        : AltitudeSource::Pressure);
        // Positions are looked up by exact equality of the doubles, with no tolerance. That works
        // only as long as a log's position is computed alike for the track and for the overlay.
        std::set<std::pair<double, double>> inFlight;
        std::set<std::pair<double, double>> onGround;
        for (std::uint32_t i = 0; i < picture.steps.size(); ++i) {
            const TrackPoint& p = picture.steps[i].point;
            (stats.flight.contains(i) ? inFlight : onGround).insert({p.longitude, p.latitude});
        }
        std::size_t groundPoints = 0;
        for (const TrackPoint& p : overlayPoints(folder / ("out/all/" + name))) {
            // Adds 1 for each point that no step of the flight shares. A place passed both on the
            // ground and in flight counts as flight.
            groundPoints += inFlight.count({p.longitude, p.latitude}) == 0;
        }
        EXPECT_GT(groundPoints, 0u) << "the whole log's overlay holds the ground";
        const std::vector<TrackPoint> flightPoints = overlayPoints(folder / ("out/flight/" + name));
        // The loop below would pass on an overlay without points. More than half of the flight's
        // fixes must have been written for it to say anything.
        EXPECT_GT(flightPoints.size(), stats.flightFixes / 2);
        for (const TrackPoint& p : flightPoints) {
            EXPECT_EQ(inFlight.count({p.longitude, p.latitude}), 1u)
                << p.longitude << " " << p.latitude;
        }
    }
}

// With --stats the log is read whole before it is converted: the bytes stay the same. Its
// segment counts are the ones the --svg summary tells, at two steps.
TEST(StatisticsCorpusTest, SameOverlaysAndTheSummarysSegmentCountsForEveryLog) {
    // No fixture here: the logs come from the corpus, and the sample logs would go unused.
    TempFolder folder;
    writeFile(folder / "template.ovl", templateBytes());
    const std::vector<fs::path> logs = corpusLogs();
    // A corpus that is missing or cut short fails here, where the loops below would otherwise have
    // little or nothing to compare.
    ASSERT_GE(logs.size(), minimumCorpusLogs);
    for (const char* dZ : corpusDzValues<const char*>({"5"}, {"0"})) {
        SCOPED_TRACE(dZ);
        // Both folders are emptied for each step, so that no overlay of the step before can be
        // mistaken for one of this step.
        fs::remove_all(folder / "plain");
        fs::remove_all(folder / "stats");
        fs::create_directories(folder / "plain");
        fs::create_directories(folder / "stats");
        std::vector<std::string> args = {"-t", "template.ovl", "--dz", dZ, "-q", "-o", "plain"};
        // the score is left out: it is tested on its own, and its search would only slow this down
        std::vector<std::string> statsArgs = {"-t",         "template.ovl", "--dz",  dZ,
                                              "-q",         "-o",           "stats", "--stats",
                                              "season.csv", "--scoring",    "none"};
        // Both command lines name the logs in the same order. Overlays are then compared by name
        // between the folders, and the rows of the table are later matched with the logs by
        // position.
        for (const fs::path& log : logs) {
            args.push_back(log.string());
            statsArgs.push_back(log.string());
        }
        ASSERT_EQ(runConverter(args, folder.path()).status, 0);
        ASSERT_EQ(runConverter(statsArgs, folder.path()).status, 0);
        const std::vector<std::string> names = namesIn(folder / "plain");
        // One overlay for each log: no two logs may have been written to the same name.
        ASSERT_EQ(names.size(), logs.size());
        ASSERT_EQ(namesIn(folder / "stats"), names);
        for (const std::string& name : names) {
            EXPECT_EQ(readFile(folder / ("stats/" + name)), readFile(folder / ("plain/" + name)))
                << name;
        }

        // A row per flight, a log's rows one after the other, each with the log's counts.
        std::vector<Row> rows;
        for (const Row& row : csvRows(readFile(folder / "season.csv"))) {
            // Keeps the first row of each log and checks the others against it. For a log with
            // flights 1, 2 and 3, the second and third row are both compared with the first, since
            // neither is added to the list.
            if (!rows.empty() && rows.back().at("log") == row.at("log")) {
                EXPECT_EQ(row.at("overlay_climb_segments"),
                          rows.back().at("overlay_climb_segments"));
                EXPECT_NE(row.at("flight"), rows.back().at("flight"));
                continue;
            }
            rows.push_back(row);
        }
        // From here on rows[i] is taken to belong to logs[i], which needs exactly one row left for
        // each log.
        ASSERT_EQ(rows.size(), logs.size());
        for (std::size_t i = 0; i < logs.size(); ++i) {
            // --svg takes a single log, so each log needs a run of its own. The picture is
            // overwritten every time, as only the summary on the error stream is read.
            const ConverterRun svg =
                runConverter({"--dz", dZ, "--svg", "picture.svg", logs[i].string()}, folder.path());
            ASSERT_EQ(svg.status, 0) << svg.err;
            // Put together from the table's own text. With counts of 12 and 11 at step 5 it reads
            // "12 climb and 11 glide segments at dZ 5 m", and the line must end there.
            const std::string summary = rows[i].at("overlay_climb_segments") + " climb and " +
                                        rows[i].at("overlay_glide_segments") +
                                        " glide segments at dZ " + dZ + " m\n";
            EXPECT_NE(svg.err.find(summary), std::string::npos)
                << logs[i] << ": " << summary << svg.err;
        }
    }
}

} // namespace
} // namespace flugweg::testing
