// The KML and GPX files hold the overlay's segments: written in the same run, read back from the
// files, the same segments in the same order with the same first and last points, a record split
// at the most points a record holds counted as one segment.

#include "conversion/overlay_template.h"
#include "support/converter_process.h"
#include "support/corpus.h"
#include "support/igc_text.h"
#include "support/map_files.h"
#include "support/overlay_records.h"

#include <gtest/gtest.h>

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
        const std::vector<MapSegment> overlay = overlaySegments(readFile(out / (stem + ".ovl")));
        const std::string kml = readFile(out / (stem + ".kml"));
        std::vector<MapSegment> kmlAll = kmlSegments(kml, "Steigen");
        const std::vector<MapSegment> glides = kmlSegments(kml, "Gleiten");
        kmlAll.insert(kmlAll.end(), glides.begin(), glides.end());
        const std::string what = log.string() + " " + GetParam().name;
        expectSameSegments(overlay, gpxSegments(readFile(out / (stem + ".gpx"))), what + " GPX");
        expectSameSegments(overlay, kmlAll, what + " KML");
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
    EXPECT_EQ(runConverter({"--format", "kmz", "a.igc"}, folder.path()).status, 2);
    const ConverterRun kml = runConverter({"--format", "KML", "a.igc"}, folder.path());
    EXPECT_EQ(kml.status, 0) << kml.err;
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"150701.kml", "a.igc"}));
}

// A map that cannot be written leaves nothing behind and fails the log; the other outputs are
// written.
TEST(MapsTest, AMapThatCannotBeWrittenLeavesNothingBehind) {
    TempFolder folder;
    writeFile(folder / "template.ovl", templateBytes());
    writeFile(folder / "a.igc", igcLog("010715"));
    std::filesystem::create_directories(folder / "out/150701.kml"); // in the way of the rename
    const ConverterRun run = runConverter(
        {"-t", "template.ovl", "--format", "ovl,kml,gpx", "--overwrite", "-o", "out", "a.igc"},
        folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("150701.kml: not written"), std::string::npos) << run.err;
    EXPECT_EQ(namesIn(folder / "out"),
              (std::vector<std::string>{"150701.gpx", "150701.kml", "150701.ovl"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "out/150701.kml"));
    EXPECT_EQ(run.outLines(), (std::vector<std::string>{"out/150701.ovl", "out/150701.gpx"}));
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

} // namespace
} // namespace flugweg::testing
