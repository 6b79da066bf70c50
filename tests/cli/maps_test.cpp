// The KML and GPX files hold the overlay's segments: written in the same run, read back from the
// files, the same segments with the same first and last points, a record split at the most
// points a record holds counted as one segment; the task's points, which the overlay draws into
// its segments, stand apart (a segment of task points alone is no line of the map). The KML keeps
// the overlay's order, the GPX the order flown.

#include "conversion/overlay_template.h"
#include "support/converter_process.h"
#include "support/corpus.h"
#include "support/igc_text.h"
#include "support/map_files.h"
#include "support/overlay_records.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace flugweg::testing {
namespace {

// The overlay's segments: its records, a record that goes on from one that reached the most
// points joined to it.
std::vector<MapSegment> overlaySegments(std::string_view file) {
    const auto records = parseOverlayRecords(file);
    EXPECT_TRUE(records);
    std::vector<MapSegment> segments;
    if (!records) {
        return segments;
    }
    for (const OverlayRecord& record : *records) {
        if (!segments.empty() && segments.back().size() % maxRecordPoints == 0 &&
            !record.points.empty() && record.points.front() == segments.back().back()) {
            segments.back().insert(segments.back().end(), record.points.begin() + 1,
                                   record.points.end());
        } else {
            segments.push_back(record.points);
        }
    }
    return segments;
}

// The positions of the task's points in a KML.
std::vector<TrackPoint> kmlTaskPoints(std::string_view kml) {
    std::vector<TrackPoint> points;
    for (const std::string_view line : linesOf(kml)) {
        const std::size_t at = line.find("#wendepunkt</styleUrl>");
        const std::size_t coordinates = line.find("<coordinates>", at);
        if (at != std::string_view::npos && coordinates != std::string_view::npos) {
            const std::string_view text = line.substr(coordinates + 13);
            points.push_back({numberAt(text), numberAt(text.substr(text.find(',') + 1))});
        }
    }
    return points;
}

// The map's lines are the overlay's segments without the task's points: each map line is its
// segment with only points at a task point's position left out, and a segment of such points
// alone is no line. A message names the first segment that differs.
void expectSegmentsWithoutTask(const std::vector<MapSegment>& overlay,
                               const std::vector<MapSegment>& map,
                               const std::vector<TrackPoint>& task, const std::string& what) {
    const auto isTask = [&task](const TrackPoint& point) {
        return std::find(task.begin(), task.end(), point) != task.end();
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i < overlay.size(); ++i) {
        if (std::all_of(overlay[i].begin(), overlay[i].end(), isTask)) {
            // Task points alone are no line; fixes where the task's points lie are.
            if (next < map.size() && std::all_of(map[next].begin(), map[next].end(), isTask) &&
                map[next].size() <= overlay[i].size()) {
                ++next;
            }
            continue;
        }
        ASSERT_LT(next, map.size()) << what << " segment " << i;
        const MapSegment& line = map[next++];
        std::size_t at = 0;
        for (const TrackPoint& point : overlay[i]) {
            if (at < line.size() && line[at] == point) {
                ++at;
            } else {
                ASSERT_TRUE(isTask(point)) << what << " segment " << i << ": a fix left out";
            }
        }
        ASSERT_EQ(at, line.size()) << what << " segment " << i << ": a point not the overlay's";
    }
    EXPECT_EQ(next, map.size()) << what;
}

// In an order of their own, for segments listed in another order.
std::vector<MapSegment> sorted(std::vector<MapSegment> segments) {
    std::sort(segments.begin(), segments.end(), [](const MapSegment& a, const MapSegment& b) {
        const auto key = [](const MapSegment& s) {
            return std::tuple(s.front().longitude, s.front().latitude, s.size(), s.back().longitude,
                              s.back().latitude);
        };
        return key(a) < key(b);
    });
    return segments;
}

// Only the ends and the count: a message names the first segment that differs.
void expectSameSegments(const std::vector<MapSegment>& expected,
                        const std::vector<MapSegment>& actual, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_FALSE(actual[i].empty()) << what << " segment " << i;
        EXPECT_EQ(actual[i].size(), expected[i].size()) << what << " segment " << i;
        EXPECT_EQ(actual[i].front(), expected[i].front()) << what << " segment " << i;
        EXPECT_EQ(actual[i].back(), expected[i].back()) << what << " segment " << i;
    }
}

struct MapRun {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const MapRun& run, std::ostream* out) {
    *out << run.name;
}

class MapsTest : public ::testing::TestWithParam<MapRun> {};

TEST_P(MapsTest, EveryLogsMapsHoldTheOverlaysSegments) {
    TempFolder folder;
    writeFile(folder / "template.ovl", templateBytes());
    const auto logs = corpusLogs();
    ASSERT_GE(logs.size(), minimumCorpusLogs);
    for (const auto& log : logs) {
        const std::filesystem::path out = folder / "out";
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        std::vector<std::string> args{"-q",          "-t", "template.ovl", "--format",
                                      "ovl,kml,gpx", "-o", "out"};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        args.push_back(log.string());
        const ConverterRun run = runConverter(args, folder.path());
        ASSERT_EQ(run.status, 0) << log << run.err;
        const std::vector<std::string> names = namesIn(out);
        ASSERT_EQ(names.size(), 3u) << log;
        // One name for all three: 010715.gpx, 010715.kml, 010715.ovl.
        const std::string stem = std::filesystem::path(names[0]).stem().string();
        const std::string kml = readFile(out / (stem + ".kml"));
        const std::vector<MapSegment> overlay = overlaySegments(readFile(out / (stem + ".ovl")));
        std::vector<MapSegment> kmlAll = kmlSegments(kml, "Steigen");
        const std::vector<MapSegment> glides = kmlSegments(kml, "Gleiten");
        kmlAll.insert(kmlAll.end(), glides.begin(), glides.end());
        const std::string what = log.string() + " " + GetParam().name;
        expectSegmentsWithoutTask(overlay, kmlAll, kmlTaskPoints(kml), what + " KML");
        // The GPX holds the KML's lines, in the order flown.
        EXPECT_EQ(sorted(gpxSegments(readFile(out / (stem + ".gpx")))), sorted(kmlAll))
            << what << " GPX";
    }
}

// At dZ 2 with each altitude and the flight only in every build; at dZ 0 too where it sweeps.
std::vector<MapRun> mapRuns() {
    return corpusDzValues<MapRun>({{"dZ2", {"--dz", "2"}},
                                   {"dZ2FlightOnly", {"--dz", "2", "--flight-only"}},
                                   {"dZ2Gnss", {"--dz", "2", "--altitude", "gnss"}}},
                                  {{"dZ0", {"--dz", "0"}}});
}

INSTANTIATE_TEST_SUITE_P(AtTwoDzValues, MapsTest, ::testing::ValuesIn(mapRuns()),
                         [](const ::testing::TestParamInfo<MapRun>& info) {
                             return std::string(info.param.name);
                         });

TEST(MapsTest, ASegmentOfMoreThanARecordsPointsStaysOneSegment) {
    TempFolder folder;
    std::string log = "AXXX001 Flugweg test\r\nHFDTE010715\r\n";
    char line[64];
    for (int i = 0; i < 70000; ++i) {
        // Level, so that at dZ 0 every fix climbs; a fix a second from 08:00, each elsewhere.
        const int seconds = 8 * 3600 + i;
        std::snprintf(line, sizeof line, "B%02d%02d%02d46%05dN011%05dEA0100001000\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60, i % 50000, i / 50000);
        log += line;
    }
    writeFile(folder / "long.igc", log);
    writeFile(folder / "template.ovl", templateBytes());
    const ConverterRun run = runConverter(
        {"-q", "-t", "template.ovl", "--format", "ovl,gpx,kml", "long.igc"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(parseOverlayRecords(readFile(folder / "150701.ovl"))->size(), 2u);
    const std::vector<MapSegment> overlay = overlaySegments(readFile(folder / "150701.ovl"));
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay.front().size(), 70000u);
    expectSameSegments(overlay, gpxSegments(readFile(folder / "150701.gpx")), "GPX");
    expectSameSegments(overlay, kmlSegments(readFile(folder / "150701.kml"), "Steigen"), "KML");
}

// The outputs of one log share one number: the first that is free in every format.
TEST(MapsTest, OneNumberForEveryFormatOfALog) {
    TempFolder folder;
    writeFile(folder / "template.ovl", templateBytes());
    writeFile(folder / "a.igc", igcLog("010715"));
    writeFile(folder / "b.igc", igcLog("010715"));
    writeFile(folder / "150701.kml", "an older file");
    const ConverterRun listed =
        runConverter({"-t", "template.ovl", "--format", "ovl,kml,gpx", "--list", "a.igc", "b.igc"},
                     folder.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.outLines(),
              (std::vector<std::string>{"a.igc -> 150701-2.ovl", "a.igc -> 150701-2.kml",
                                        "a.igc -> 150701-2.gpx", "b.igc -> 150701-3.ovl",
                                        "b.igc -> 150701-3.kml", "b.igc -> 150701-3.gpx"}));
    EXPECT_EQ(namesIn(folder.path()).size(), 4u); // --list writes nothing

    const ConverterRun written =
        runConverter({"--format", "gpx,kml", "--overwrite", "a.igc", "b.igc"}, folder.path());
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.outLines(), (std::vector<std::string>{"150701.gpx", "150701.kml",
                                                            "150701-2.gpx", "150701-2.kml"}));
    EXPECT_NE(readFile(folder / "150701.kml"), "an older file");
}

TEST(MapsTest, OverlaysAloneStillNeedATemplateAndMapsDoNot) {
    TempFolder folder;
    writeFile(folder / "a.igc", igcLog("010715"));
    EXPECT_EQ(runConverter({"a.igc"}, folder.path()).status, 2);
    EXPECT_EQ(runConverter({"--format", "ovl,kml", "a.igc"}, folder.path()).status, 2);
    EXPECT_EQ(runConverter({"--format", "shp", "a.igc"}, folder.path()).status, 2);
    const ConverterRun kml = runConverter({"--format", "KML", "a.igc"}, folder.path());
    EXPECT_EQ(kml.status, 0) << kml.err;
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"150701.kml", "a.igc"}));
}

// A log's outputs are one: when one of them cannot be written, none stays, the log fails and
// the run says so; a second run writes them all under the same number, with no orphan to number
// around.
TEST(MapsTest, AnOutputThatCannotBeWrittenLeavesNoneOfTheLogsFiles) {
    TempFolder folder;
    writeFile(folder / "template.ovl", templateBytes());
    writeFile(folder / "a.igc", igcLog("010715", 400, true));
    const std::vector<std::string> args{"-t", "template.ovl", "--format",    "ovl,kml,gpx",
                                        "-o", "out",          "--overwrite", "a.igc"};
    // The overlay first, then a map far larger than it: a disk full after the overlay's bytes.
    const ConverterRun measured = runConverter({"-t", "template.ovl", "a.igc"}, folder.path());
    ASSERT_EQ(measured.status, 0) << measured.err;
    const auto overlayBytes = std::filesystem::file_size(folder / "150701.ovl");
    std::filesystem::remove(folder / "150701.ovl");

    struct Case {
        const char* what;
        std::function<void()> obstruct; // makes the kml impossible to write
        ConverterOptions options;
    };
    ConverterOptions fullDisk;
    fullDisk.fileSizeLimit = overlayBytes;
    const Case cases[] = {
        {"a folder where the KML goes",
         [&] { std::filesystem::create_directories(folder / "out/150701.kml"); },
         {}},
        {"a disk full after the overlay", [] {}, fullDisk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder / "out");
        std::filesystem::create_directories(folder / "out");
        c.obstruct();
        const std::vector<std::string> before = namesIn(folder / "out");
        const ConverterRun failed = runConverter(args, folder.path(), c.options);
        EXPECT_EQ(failed.status, 1) << failed.err;
        EXPECT_NE(failed.err.find("out/150701.kml: not written"), std::string::npos) << failed.err;
        EXPECT_NE(failed.err.find("a.igc: none of its files kept: out/150701.ovl, out/150701.gpx "
                                  "not written either"),
                  std::string::npos)
            << failed.err;
        EXPECT_NE(failed.err.find("0 converted, 1 failed"), std::string::npos) << failed.err;
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(namesIn(folder / "out"), before); // not even a temporary file

        std::filesystem::remove_all(folder / "out/150701.kml");
        const ConverterRun again = runConverter(args, folder.path());
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(namesIn(folder / "out"),
                  (std::vector<std::string>{"150701.gpx", "150701.kml", "150701.ovl"}));
    }
}

TEST(MapsTest, ALogWithoutFixesGivesEmptyDocumentsAndSaysSo) {
    TempFolder folder;
    writeFile(folder / "empty.igc", "AXXX001\r\nHFDTE010715\r\n");
    const ConverterRun run = runConverter({"--format", "kml,gpx", "empty.igc"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("empty.igc: no fix with a position: its map files hold no track"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("0 converted, 1 without fixes"), std::string::npos) << run.err;
    const std::string kml = readFile(folder / "150701.kml");
    EXPECT_NE(kml.find("Keine Fixes im Log"), std::string::npos);
    EXPECT_EQ(kml.find("<Placemark>"), std::string::npos);
    EXPECT_TRUE(kml.ends_with("</kml>\n"));
    EXPECT_EQ(readFile(folder / "150701.gpx").find("<trkseg>"), std::string::npos);
}

// KMZ: the KML deflated into a zip archive as its one entry, doc.kml.
TEST(MapsTest, KmzHoldsTheKmlDeflatedAsDocKml) {
    TempFolder folder;
    writeFile(folder / "a.igc", igcLog("010715", 400, true));
    const ConverterRun run =
        runConverter({"-q", "--format", "kml,kmz", "--extrude", "a.igc"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string kml = readFile(folder / "150701.kml");
    const std::string kmz = readFile(folder / "150701.kmz");
    ASSERT_GT(kmz.size(), 38u);
    EXPECT_TRUE(kmz.starts_with("PK\x03\x04")) << kmz.substr(0, 4);
    EXPECT_EQ(kmz[8], 8); // deflated
    EXPECT_EQ(kmz.substr(30, 7), "doc.kml");
    EXPECT_LT(kmz.size(), kml.size() / 3);
    EXPECT_NE(kml.find("<extrude>1</extrude>"), std::string::npos);
}

} // namespace
} // namespace flugweg::testing
