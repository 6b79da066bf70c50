// The map formats' pieces: XML text as bytes, fix times, segment names, and the figures, which
// must be the flight analysis's.

#include "export/fix_time.h"
#include "export/flight_segments.h"
#include "export/map_export.h"
#include "export/map_texts.h"
#include "export/xml_output.h"
#include "flight/flight_statistics.h"
#include "support/corpus.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace flugweg::testing {
namespace {

// Runs the caller's write against a fresh XmlOutput and returns the bytes that reached the sink,
// so a test compares finished output and not a buffer's state. The caller need not flush.
template <class Write> std::string written(Write write) {
    MemorySink sink;
    {
        // The inner block ends the writer's life before the bytes are taken, so nothing can still
        // write to the sink once it has been emptied.
        XmlOutput out(sink);
        write(out);
        out.flush();
    }
    return sink.take();
}

struct TextCase {
    // Shown when a case fails, since the bytes themselves may be unprintable.
    const char* name;
    // A std::string with its own length, so that a case can hold any byte.
    std::string bytes;
    std::string xml;
};

// The writer's texts follow the one rule of XML text (its cases are the rule's own tests).
TEST(XmlOutputTest, TextFollowsTheRuleOfXmlText) {
    // Bytes that are not valid UTF-8 are read as Latin-1, so FC becomes C3 BC, while valid UTF-8
    // of two, three or four bytes passes unchanged. Of the control bytes, 01 and 1F become U+FFFD
    // (EF BF BD), while tab, line feed and 7F stay. U+FFFF is valid as a UTF-8 sequence but is
    // replaced in the same way.
    const TextCase cases[] = {
        {"markup", "a&b<c>d", "a&amp;b&lt;c&gt;d"},
        {"quotes", "\"'", "&quot;&apos;"},
        {"latin1", "Fl\xFCg \xE9t\xE9", "Fl\xC3\xBCg \xC3\xA9t\xC3\xA9"},
        {"utf8 kept", "Fl\xC3\xBCg \xE2\x82\xAC \xF0\x9F\xAA\x82",
         "Fl\xC3\xBCg \xE2\x82\xAC \xF0\x9F\xAA\x82"},
        {"controls", std::string("a\x01\tb\x1F\n\x7F", 7), "a\xEF\xBF\xBD\tb\xEF\xBF\xBD\n\x7F"},
        {"U+FFFF", "Ziel\xEF\xBF\xBF", "Ziel\xEF\xBF\xBD"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(written([&](XmlOutput& out) { out.text(c.bytes); }), c.xml) << c.name;
    }
    // The limit counts characters and includes the ellipsis: a limit of 5 leaves four letters and
    // one ellipsis, which is seven bytes in UTF-8.
    EXPECT_EQ(written([](XmlOutput& out) { out.text("Wasserkuppe", 5); }), "Wass\xE2\x80\xA6");
}

TEST(XmlOutputTest, NumbersAreShortestWithoutExponentAndReadBack) {
    // A shortest form that may use an exponent would be 1e-05 here, so this case tells plain
    // decimal notation from it.
    EXPECT_EQ(written([](XmlOutput& out) { out.number(0.00001); }), "0.00001");
    EXPECT_EQ(written([](XmlOutput& out) { out.number(-1.5); }), "-1.5");
    EXPECT_EQ(written([](XmlOutput& out) { out.number(420); }), "420");
    EXPECT_EQ(written([](XmlOutput& out) { out.integer(-2015); }), "-2015");
    EXPECT_EQ(written([](XmlOutput& out) { out.twoDigits(7); }), "07");
    // 13 degrees and 43.411 minutes, a value with no short decimal form, as the coordinates of a
    // log give.
    const double longitude = 13.0 + 43.411 / 60;
    const std::string text = written([&](XmlOutput& out) { out.number(longitude); });
    // Compared exactly and not within a tolerance: the digits written must lead back to the very
    // same double.
    EXPECT_EQ(std::stod(text), longitude) << text;
}

// Each piece carries its own number, so a piece lost, repeated or out of order at a buffer's edge
// changes the text.
TEST(XmlOutputTest, ADocumentLargerThanTheBufferArrivesWholeInOrder) {
    std::string expected;
    const std::string text = written([&](XmlOutput& out) {
        for (int i = 0; i < 300000; ++i) {
            const std::string piece = "<p>" + std::to_string(i) + "</p>";
            expected += piece;
            out.raw(piece);
        }
    });
    // Guards the test's own premise. The 300,000 pieces come to 3,788,890 bytes, well above the 2
    // MiB asked for here; with far fewer pieces the comparison below could pass without the buffer
    // ever filling.
    EXPECT_GT(text.size(), std::size_t{2} << 20);
    EXPECT_EQ(text, expected);
}

struct TimeCase {
    int year, month, day;
    // Counted from midnight of the date beside it and running on past 86,400, so a flight over
    // midnight needs no second date.
    std::int32_t seconds;
    const char* text;
};

TEST(FixTimeTextTest, SecondsOfTheRunningClockAsUtcTimes) {
    // The later cases carry whole days into the date: one day after 28 February is the 29th in
    // 2016 but 1 March in 2015, and three days after 28 April pass the month's 30 days and give 1
    // May.
    const TimeCase cases[] = {
        {2015, 7, 1, 10 * 3600 + 23 * 60 + 45, "2015-07-01T10:23:45Z"},
        {2015, 7, 1, 86399, "2015-07-01T23:59:59Z"},
        {2015, 7, 1, 86400 + 5, "2015-07-02T00:00:05Z"},
        {2016, 2, 28, 86400, "2016-02-29T00:00:00Z"},
        {2015, 2, 28, 86400, "2015-03-01T00:00:00Z"},
        {1999, 12, 31, 86400 + 3600, "2000-01-01T01:00:00Z"},
        {2023, 4, 28, 3 * 86400, "2023-05-01T00:00:00Z"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(written([&](XmlOutput& out) {
                      FixTimeText(c.year, c.month, c.day).write(out, c.seconds);
                  }),
                  c.text);
    }
    // One writer across a day's end.
    EXPECT_EQ(written([](XmlOutput& out) {
                  // The cases above make a new writer for each time. Here the same one writes the
                  // last second of the year and then the next, so the date must move on between
                  // two calls.
                  FixTimeText time(2015, 12, 31);
                  time.write(out, 86399);
                  out.raw(" ");
                  time.write(out, 86400);
              }),
              "2015-12-31T23:59:59Z 2016-01-01T00:00:00Z");
}

struct NameCase {
    ExportSegment segment;
    const char* name;
};

TEST(MapTextsTest, SegmentNamesCarryTheirFigures) {
    // The figures fit together as a real segment's would: 420 m in 200 s is 2.1 m/s, and 9,920 m
    // flown for 310 m lost is a glide ratio of 32. A glide that gained height has no ratio, and
    // its name ends after the metres. 1500.4 shows the rounding and the German point between
    // thousands. A segment without numbers is named as being on the ground.
    const NameCase cases[] = {
        {{PassMode::Climb, 3, 0, 1, SegmentNumbers{0, 200, 420, 900, 2.1, std::nullopt}},
         "Steigen 3: +420 m, 2,1 m/s"},
        {{PassMode::Glide, 4, 0, 1, SegmentNumbers{0, 300, -310, 9920, -310.0 / 300, 32.0}},
         "Gleiten 4: -310 m, Gleitzahl 32"},
        {{PassMode::Glide, 1, 0, 1, SegmentNumbers{0, 30, 12, 400, 0.4, std::nullopt}},
         "Gleiten 1: +12 m"},
        {{PassMode::Climb, 12, 0, 1, SegmentNumbers{0, 60, 1500.4, 90, 25.0, std::nullopt}},
         "Steigen 12: +1.500 m, 25,0 m/s"},
        {{PassMode::Climb, 1, 0, 1, std::nullopt}, "Steigen 1 (am Boden)"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(segmentName(c.segment), c.name);
    }
    // The first source is the altitude dZ was measured on, the second the one the heights are
    // taken from. They differ here so that swapping them would show.
    EXPECT_EQ(documentDescription(2.5F, AltitudeSource::Pressure, AltitudeSource::Gnss),
              "Steigen und Gleiten bei dZ 2,5 m, wie im Overlay, gemessen an der Druckhöhe; "
              "Höhen: GNSS-Höhe");
}

// The figures of the segments are the analysis's: their sums and the strongest climb are the
// statistics', for every log.
TEST(FlightSegmentsTest, FiguresAreTheFlightAnalysisFigures) {
    const auto logs = corpusLogs();
    // Without this check a missing or short corpus would leave the loops with little or nothing to
    // compare, and the test would pass.
    ASSERT_GE(logs.size(), minimumCorpusLogs);
    for (const float dZ : corpusDzValues({2.0F}, {0.0F})) {
        for (const auto& log : logs) {
            const LineBuffer lines(readBytes(log));
            const MapExport map = prepareMapExport(lines, dZ, AltitudeChoice::Auto);
            // Worked out from the track the map itself holds, so both sides start from the same
            // fixes and the same dZ, and a difference can come only from how the figures are
            // formed.
            const FlightStatistics stats = flightStatistics(map.picture, readLogHeader(lines));
            std::size_t climbs = 0;
            std::size_t glides = 0;
            double gained = 0;
            double glideDistance = 0;
            for (const ExportSegment& segment : map.flight.segments) {
                // Segments on the ground have no numbers. They are left out of the counts and sums
                // here but do count in the size compared at the end.
                if (!segment.numbers) {
                    continue;
                }
                if (segment.pass == PassMode::Climb) {
                    ++climbs;
                    // A climb that ended no higher than it began gains nothing.
                    gained += std::max(0.0, segment.numbers->heightChangeMetres);
                } else {
                    ++glides;
                    glideDistance += segment.numbers->distanceMetres;
                }
            }
            const std::string what = log.string() + " dZ " + std::to_string(dZ);
            // The analysis counts a segment that the ground between two flights divides once in
            // each flight; a map line is one segment of the overlay. The sums agree for one flight.
            if (stats.flight.flights.size() > 1) {
                continue;
            }
            EXPECT_EQ(climbs, stats.climbSegments) << what;
            EXPECT_EQ(glides, stats.glideSegments) << what;
            // The sums are built up in floating point, possibly in another order, so they are
            // compared within a small tolerance; the counts above must match exactly.
            EXPECT_NEAR(gained, stats.heightGainedMetres, 1e-6) << what;
            EXPECT_NEAR(glideDistance, stats.glideDistanceMetres, 1e-3) << what;
            // An assertion that stops the test, because the lines below read the front of the
            // statistics' list, which must not be empty when the map names a strongest climb.
            ASSERT_EQ(map.flight.strongestClimb.has_value(), !stats.strongestClimbs.empty())
                << what;
            if (map.flight.strongestClimb) {
                // strongestClimb is an index into the map's segments, so it holds only as long as
                // their order is unchanged.
                const SegmentNumbers& strongest =
                    *map.flight.segments[*map.flight.strongestClimb].numbers;
                EXPECT_EQ(strongest.heightChangeMetres,
                          stats.strongestClimbs.front().heightChangeMetres)
                    << what;
                EXPECT_EQ(strongest.durationSeconds, stats.strongestClimbs.front().durationSeconds)
                    << what;
            }
            // The segments are the overlay's records, in their order.
            EXPECT_EQ(map.flight.segments.size(),
                      stats.overlayClimbSegments + stats.overlayGlideSegments)
                << what;
        }
    }
}

// Takes a log's text through the whole export, from lines to track to document, with dZ 0 and the
// altitude chosen automatically, and returns the document's bytes.
std::string document(MapFormat format, std::string_view log, std::string_view name) {
    // The braces matter: with parentheses this line would declare a function with a parameter
    // named log, not a LineBuffer.
    const LineBuffer lines{std::string(log)};
    const MapExport map = prepareMapExport(lines, 0, AltitudeChoice::Auto);
    MemorySink sink;
    writeMap(format, map, name, sink);
    return sink.take();
}

TEST(MapDocumentsTest, TheLogsNameIsEscapedInBothFormats) {
    // Two fixes five seconds apart and no HFDTE line. Their altitudes are 1,000 m and 1,010 m, the
    // same for pressure and GNSS, so the height looked for below does not depend on which is used.
    const std::string log = "AXXX001\r\nB1000004700000N01100000EA0100001000\r\n"
                            "B1000054700010N01100010EA0101001010\r\n";
    // Every character that markup reserves, apart from the closing bracket, and one Latin-1 byte,
    // which must come out as the two bytes of its UTF-8 form.
    const std::string name = "a&b<\"'\xE9.igc";
    EXPECT_NE(document(MapFormat::Kml, log, name)
                  .find("<name>a&amp;b&lt;&quot;&apos;\xC3\xA9.igc</name>"),
              std::string::npos);
    const std::string gpx = document(MapFormat::Gpx, log, name);
    EXPECT_NE(gpx.find("<metadata><name>a&amp;b&lt;&quot;&apos;\xC3\xA9.igc</name>"),
              std::string::npos);
    // Without a date line the points have no time.
    EXPECT_EQ(gpx.find("<time>"), std::string::npos);
    EXPECT_NE(gpx.find("<ele>1010</ele>"), std::string::npos);
}

TEST(MapDocumentsTest, TaskPointsBecomeRoutePointsAndPlacesWithTheirNames) {
    const std::string log = "AXXX001\r\nHFDTE010715\r\nC4710000N01110000EStart & Ziel\r\n"
                            "B1000004700000N01100000EA0100001000\r\n"
                            "B1000054700010N01100010EA0101001010\r\n";
    const std::string gpx = document(MapFormat::Gpx, log, "x.igc");
    // The C record's 47 degrees 10.000 minutes is 47 + 10/60, written with all the digits the
    // double needs to read back.
    EXPECT_NE(gpx.find("<rtept lat=\"47.166666666666664\" lon=\"11.166666666666666\">"
                       "<name>Start &amp; Ziel</name></rtept>"),
              std::string::npos)
        << gpx;
    EXPECT_NE(gpx.find("<time>2015-07-01T10:00:05Z</time>"), std::string::npos);
    const std::string kml = document(MapFormat::Kml, log, "x.igc");
    EXPECT_NE(kml.find("<name>Start &amp; Ziel</name>"), std::string::npos);
    EXPECT_NE(kml.find("<when>2015-07-01T10:00:00Z</when>"), std::string::npos);
    // KML puts longitude before latitude, and a gx:coord separates its values by spaces. This is
    // the second fix: 0.010 minutes is 0.000166... of a degree, at 1,010 m.
    EXPECT_NE(kml.find("<gx:coord>11.000166666666667 47.000166666666665 1010</gx:coord>"),
              std::string::npos)
        << kml;
}

// Lets libxml2 judge the document, which gives no tree for text that is not well formed. The
// options keep it off the network and stop it printing its own messages; the caller reports the
// failure.
bool wellFormed(const std::string& document) {
    xmlDocPtr parsed = xmlReadMemory(document.data(), static_cast<int>(document.size()), "map.xml",
                                     nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (parsed == nullptr) {
        return false;
    }
    // The tree belongs to the caller of xmlReadMemory and must be freed here.
    xmlFreeDoc(parsed);
    return true;
}

// The lines of `text` from the first that contains `from` to the next that contains `to`.
std::string between(const std::string& text, std::string_view from, std::string_view to) {
    // A missing start gives an empty string, in which every search fails. A test that expects not
    // to find something must therefore first check that the part is not empty.
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        return {};
    }
    // The end mark itself is left out. If it does not follow, the subtraction still gives a count
    // past the end of the text, and substr returns all the rest.
    return text.substr(start, text.find(to, start) - start);
}

// A log with a task of three points, a date, and fixes whose GNSS altitude is 63 m above their
// pressure altitude: climbing, then gliding, then climbing again.
std::string taskLog(std::string_view taskName, std::string_view gnssOffset = "063") {
    // The header lines name the pilot, the glider and the date that the KML's title is made of.
    // The last piece is the start of the first task point, which the caller's name completes.
    std::string log = "AXXX001\r\nHFDTE010715\r\nHFPLTPILOTINCHARGE: Erika Muster\r\n"
                      "HFGTYGLIDERTYPE:LS 4\r\nHFGIDGLIDERID:D-1234\r\n"
                      "C4710000N01110000E";
    log.append(taskName).append("\r\nC4720000N01120000EWende\r\nC4730000N01130000EZiel\r\n");
    int altitude = 1000;
    char line[64];
    for (int i = 0; i < 60; ++i) {
        // The change comes before the fix is written, so the first fix is at 1,003 m. The log
        // climbs to 1,060 m, sinks to 1,020 m and climbs again to 1,100 m.
        altitude += i < 20 ? 3 : i < 40 ? -2 : 4;
        // "000" writes a GNSS altitude of zero in every fix, which stands for a log without one.
        // Other offsets are read as decimal numbers, so "063" puts the first fix at 1,066 m.
        const int gnss = gnssOffset == "000" ? 0 : altitude + std::stoi(std::string(gnssOffset));
        // The loop's index is also the second of the minute, so the log cannot grow past 60 fixes
        // without a change to the time. Each fix moves 0.010 minutes north and east, and the last
        // is 0.590 minutes from the first.
        std::snprintf(line, sizeof line, "B1000%02d47%05dN011%05dEA%05d%05d\r\n", i, i * 10, i * 10,
                      altitude, gnss);
        log += line;
    }
    return log;
}

struct DocumentCase {
    const char* what;
    std::string log;
    std::string name;
};

// GoogleTest finds this by argument type and prints the short label, where it would otherwise
// print the parameter's contents, 100 kB of name included.
void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.what;
}

class MapDocuments : public ::testing::TestWithParam<DocumentCase> {};

// Whatever the bytes of a log's name and task: both documents are XML that a real parser reads,
// with no character XML forbids and no name past its limit.
TEST_P(MapDocuments, AreWellFormedWhateverTheNames) {
    for (const MapFormat format : {MapFormat::Kml, MapFormat::Gpx}) {
        const std::string doc = document(format, GetParam().log, GetParam().name);
        EXPECT_TRUE(wellFormed(doc)) << mapExtension(format);
        // The UTF-8 bytes of U+FFFF, and below those of U+FFFE, are searched for directly, so this
        // does not rest on what the parser accepts.
        EXPECT_EQ(doc.find("\xEF\xBF\xBF"), std::string::npos) << mapExtension(format);
        EXPECT_EQ(doc.find("\xEF\xBF\xBE"), std::string::npos) << mapExtension(format);
        // A cut task name keeps nameLimit - 1 of its letters, so a run of 200 means a name that
        // was not cut. The check depends on nameLimit being no more than 200.
        EXPECT_EQ(doc.find(std::string(200, 'x')), std::string::npos) << mapExtension(format);
    }
}

// The invalid UTF-8 is of three kinds: a lead byte C3 without its continuation byte, the surrogate
// U+D800 encoded as ED A0 80, and bytes such as F8 and FF that UTF-8 never uses.
INSTANTIATE_TEST_SUITE_P(
    Names, MapDocuments,
    ::testing::Values(DocumentCase{"U+FFFF in task and file name", taskLog("Start\xEF\xBF\xBF"),
                                   "flug\xEF\xBF\xBF\xEF\xBF\xBE.igc"},
                      DocumentCase{"control bytes", taskLog(std::string("St\x01\x02art\x7F", 8)),
                                   std::string("a\0b\x1B.igc", 7)},
                      DocumentCase{"invalid UTF-8", taskLog("\xC3\x28\xED\xA0\x80\xF8"),
                                   "\xFF\xFE.igc"},
                      DocumentCase{"100 kB task name", taskLog(std::string(100000, 'x')),
                                   std::string(300, 'x') + ".igc"}));

TEST(MapDocumentsTest, LongNamesAreCutWithAnEllipsis) {
    const std::string kml = document(MapFormat::Kml, taskLog(std::string(100000, 'x')), "a.igc");
    // The ellipsis is one of the nameLimit characters, hence one letter fewer.
    EXPECT_NE(kml.find("<name>" + std::string(nameLimit - 1, 'x') + "\xE2\x80\xA6</name>"),
              std::string::npos);
}

// The task is a line and points of its own; the climbs and glides hold only fixes.
TEST(MapDocumentsTest, TheTaskStandsApartFromTheFlight) {
    const std::string log = taskLog("Start");
    const std::string kml = document(MapFormat::Kml, log, "a.igc");
    const std::string flight =
        between(kml, "<Folder><name>Steigen</name>", "<Placemark><name>Flugweg");
    // Needed because the searches below expect to find nothing, which an empty part would also
    // satisfy.
    ASSERT_FALSE(flight.empty());
    // The task points lie at 10, 20 and 30 minutes past 47 north and 11 east, while the fixes stay
    // within 0.590 minutes, so no fix can share a task point's coordinates.
    for (const char* taskPoint : {"11.166666666666666,47.166666666666664",
                                  "11.333333333333334,47.333333333333336", "11.5,47.5"}) {
        EXPECT_EQ(flight.find(taskPoint), std::string::npos) << taskPoint;
        EXPECT_NE(between(kml, "<Folder><name>Aufgabe</name>", "</Folder>").find(taskPoint),
                  std::string::npos)
            << taskPoint;
    }
    EXPECT_NE(kml.find("<styleUrl>#aufgabe</styleUrl><LineString><tessellate>1</tessellate>"
                       "<altitudeMode>clampToGround</altitudeMode>"),
              std::string::npos);
    // The comma before the zero keeps heights such as 1020 from matching.
    EXPECT_EQ(flight.find(",0\n"), std::string::npos); // nothing at sea level

    const std::string gpx = document(MapFormat::Gpx, log, "a.igc");
    EXPECT_EQ(between(gpx, "<trk>", "</trk>").find("47.166666666666664"), std::string::npos);
    EXPECT_NE(between(gpx, "<rte>", "</rte>").find("<name>Wende</name>"), std::string::npos);
    // Every track point is a fix, with its height and time.
    std::size_t points = 0;
    for (std::size_t at = gpx.find("<trkpt "); at != std::string::npos;
         at = gpx.find("<trkpt ", at + 1)) {
        const std::string point = gpx.substr(at, gpx.find("</trkpt>", at) - at);
        EXPECT_NE(point.find("<ele>"), std::string::npos) << point;
        EXPECT_NE(point.find("<time>"), std::string::npos) << point;
        ++points;
    }
    // The log has 60 fixes. More points are allowed, so a fix may stand in two segments, but none
    // may be missing.
    EXPECT_GE(points, 60u);
}

// One track per flight, its segments in the order flown: no time ever earlier than a segment's
// start before it, where the overlay lists all climbs first.
TEST(MapDocumentsTest, GpxSegmentsAreInTheOrderFlown) {
    const std::string gpx = document(MapFormat::Gpx, taskLog("Start"), "a.igc");
    std::vector<std::string> starts;
    for (std::size_t at = gpx.find("<trkseg>"); at != std::string::npos;
         at = gpx.find("<trkseg>", at + 1)) {
        const std::size_t time = gpx.find("<time>", at);
        // Skips the six characters of the tag and takes the 20 of a time such as
        // 2015-07-01T10:00:00Z. With this fixed width, the order of the texts is the order of the
        // times.
        starts.push_back(gpx.substr(time + 6, 20));
    }
    // Climb, glide and climb give at least three segments; a list of none or one would count as
    // sorted whatever the order.
    ASSERT_GE(starts.size(), 3u);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_NE(gpx.find("<flugweg:name>Steigen 1"), std::string::npos);
    EXPECT_LT(gpx.find("<flugweg:name>Steigen 1"), gpx.find("<flugweg:name>Gleiten 1"));
    // With all climbs first, the second climb would stand before the first glide, so this is the
    // line that tells the two orders apart.
    EXPECT_LT(gpx.find("<flugweg:name>Gleiten 1"), gpx.find("<flugweg:name>Steigen 2"));
    const auto tracks = [&gpx] {
        std::size_t n = 0;
        // The closing bracket is part of the search, so trkseg and trkpt elements are not counted
        // as tracks.
        for (std::size_t at = gpx.find("<trk>"); at != std::string::npos;
             at = gpx.find("<trk>", at + 1)) {
            ++n;
        }
        return n;
    }();
    EXPECT_EQ(tracks, 1u);
}

struct HeightCase {
    const char* what;
    std::string gnssOffset;
    // Chooses the altitude dZ is measured on; the map's heights do not follow it.
    AltitudeChoice reading;
    std::string firstCoordinate; // of the gx:Track
    // Part of the description, looked for in both formats.
    std::string named;
};

void PrintTo(const HeightCase& c, std::ostream* out) {
    *out << c.what;
}

class MapHeightsTest : public ::testing::TestWithParam<HeightCase> {};

// The map's heights are the GNSS altitude where the log has one, whichever altitude dZ was
// measured on; else the pressure altitude, and the document says so.
TEST_P(MapHeightsTest, AreTheGnssAltitudeWhereTheLogHasOne) {
    const LineBuffer lines(taskLog("Start", GetParam().gnssOffset));
    const MapExport map = prepareMapExport(lines, 0, GetParam().reading);
    for (const MapFormat format : {MapFormat::Kml, MapFormat::Gpx}) {
        MemorySink sink;
        writeMap(format, map, "a.igc", sink);
        EXPECT_NE(sink.data().find(GetParam().named), std::string::npos) << sink.data();
    }
    MemorySink sink;
    writeMap(MapFormat::Kml, map, "a.igc", sink);
    // The first fix lies exactly on 11 east and 47 north, so its coordinates are whole numbers and
    // the height is the part that varies between the cases.
    EXPECT_NE(sink.data().find("<gx:coord>11 47 " + GetParam().firstCoordinate + "</gx:coord>"),
              std::string::npos);
}

// The first two cases differ in the altitude dZ is measured on, yet both give 1,066 m, which is
// 1,003 + 63. Without GNSS the height is the pressure altitude of 1,003 m, and the text names the
// reason.
INSTANTIATE_TEST_SUITE_P(
    Heights, MapHeightsTest,
    ::testing::Values(HeightCase{"gnss beside pressure", "063", AltitudeChoice::Auto, "1066",
                                 "gemessen an der Druckhöhe; Höhen: GNSS-Höhe"},
                      HeightCase{"gnss read", "063", AltitudeChoice::Gnss, "1066",
                                 "gemessen an der GNSS-Höhe; Höhen: GNSS-Höhe"},
                      HeightCase{"no gnss", "000", AltitudeChoice::Auto, "1003",
                                 "Höhen: Druckhöhe (keine GNSS-Höhe im Log"}));

// The document's name is the pilot's, the glider's and the date; a view opens on the flight.
TEST(MapDocumentsTest, TheKmlIsNamedByPilotGliderAndDate) {
    const std::string kml = document(MapFormat::Kml, taskLog("Start"), "a.igc");
    EXPECT_NE(kml.find("<name>Erika Muster · LS 4 D-1234 · 01.07.2015</name>"), std::string::npos);
    EXPECT_NE(kml.find("<LookAt><longitude>"), std::string::npos);
    // The seconds are left open here and in the time span below, so the test does not fix the
    // exact second at which the flight begins.
    EXPECT_NE(kml.find("<Snippet maxLines=\"1\">10:00:"), std::string::npos);
    EXPECT_NE(kml.find("<TimeSpan><begin>2015-07-01T10:00:"), std::string::npos);
    EXPECT_NE(kml.find("#steigen"), std::string::npos);
    EXPECT_NE(kml.find("<styleUrl>#start</styleUrl>"), std::string::npos);
}

} // namespace
} // namespace flugweg::testing
