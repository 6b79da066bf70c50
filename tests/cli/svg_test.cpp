// flugweg-convert --svg: one log drawn instead of converted.

#include "conversion/line_buffer.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "flight/statistics_text.h"
#include "picture/prepared_picture.h"
#include "picture/svg_writer.h"
#include "support/converter_process.h"
#include "support/igc_text.h"

#include <gtest/gtest.h>

namespace flugweg::testing {
namespace {

namespace fs = std::filesystem;

// What the library draws for the log, to compare the program's file with: the picture with its
// flight and the flight's figures.
std::string expectedSvg(const std::string& logText, float dZ, const std::string& title) {
    // The same text is read once for the track and once for the header, as the figures need both.
    // Since the expected picture comes from the library, this compares the program with it and
    // does not judge the drawing itself.
    const LineBuffer lines(logText);
    const LogTrack picture = readLogTrack(lines, dZ);
    const FlightStatistics stats = flightStatistics(picture, readLogHeader(lines));
    // The title is the log's path as given on the command line, and the figures are the English
    // ones. A change to either in the program has to be made here too, because the files are
    // compared byte for byte.
    return pictureSvg(preparePicture(picture, stats.flight),
                      {.title = title, .figures = statisticsLines(stats, englishPhrases)});
}

// Besides the log that is drawn there is a second log and an empty folder "logs", which the wrong
// command lines need as real inputs. The folder "out" starts empty, so a test can tell from it
// whether anything was written.
class SvgTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(folder / "template.ovl", templateBytes());
        writeFile(folder / "flight.igc", igcLog("010715", 400, true));
        writeFile(folder / "other.igc", igcLog("020715"));
        fs::create_directories(folder / "logs");
        fs::create_directories(folder / "out");
        // Also open to a run under asUnprivileged(), whatever rights the umask left.
        fs::permissions(folder / "out", fs::perms::all);
    }
    TempFolder folder;
};

// The picture is the library's, for the dZ given; no overlay is written and no template is needed.
TEST_F(SvgTest, DrawsTheLogAtTheStepGivenAndConvertsNothing) {
    for (const char* dZ : {"0", "5"}) {
        SCOPED_TRACE(dZ);
        // No -t is given, although the folder has a template: the picture must come out without
        // one.
        const ConverterRun result =
            runConverter({"--dz", dZ, "--svg", "out/flight.svg", "flight.igc"}, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        // Standard output holds the path of the written file and nothing else; the summary goes to
        // the error stream.
        EXPECT_EQ(result.outLines(), std::vector<std::string>{"out/flight.svg"});
        EXPECT_NE(result.err.find("flight.igc: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("glide segments at dZ " + std::string(dZ) + " m"),
                  std::string::npos)
            << result.err;
        // The fixes are a second apart: the line of the window's legend.
        EXPECT_NE(result.err.find("\ndZ " + std::string(dZ) + " m bei 1 s = " + std::string(dZ) +
                                  ",00 m/s\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(namesIn(folder / "out"), std::vector<std::string>{"flight.svg"});
        // stof turns the argument's text into the step for the library, so both sides are drawn
        // with the same dZ.
        EXPECT_EQ(readFile(folder / "out/flight.svg"),
                  expectedSvg(readFile(folder / "flight.igc"), std::stof(dZ), "flight.igc"));
    }
}

// A template may stay in the command line; it is not read. An older picture is replaced.
TEST_F(SvgTest, ReplacesAnOlderPictureAndLeavesTheTemplateUnread) {
    writeFile(folder / "out/flight.svg", "older");
    // missing.ovl does not exist, so any attempt to read it would show as a failure or as a
    // message.
    const ConverterRun result = runConverter(
        {"-t", "missing.ovl", "-q", "--svg", "out/flight.svg", "flight.igc"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // With -q the summary is left out as well, so a run that succeeds says nothing at all.
    EXPECT_EQ(result.err, "");
    // Without --dz the step is 0, which the library has to be given explicitly.
    EXPECT_EQ(readFile(folder / "out/flight.svg"),
              expectedSvg(readFile(folder / "flight.igc"), 0, "flight.igc"));
}

TEST_F(SvgTest, UnreadableLogOrOutputFailsWithNothingWritten) {
    // Three failures follow one another: a log that does not exist, a target folder that does not
    // exist, and a target folder that may not be written to. Each has status 1, as the command
    // line itself is right.
    ConverterRun result = runConverter({"--svg", "out/gone.svg", "gone.igc"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("gone.igc: No such file or directory"), std::string::npos)
        << result.err;
    EXPECT_TRUE(fs::is_empty(folder / "out"));

    result = runConverter({"--svg", "nowhere/flight.svg", "flight.igc"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("nowhere/flight.svg: not written: "), std::string::npos)
        << result.err;
    // The path is printed only for a picture that was written, so a script that reads the output
    // gets no name here.
    EXPECT_EQ(result.out, "");

    writeFile(folder / "out/flight.svg", "older");
    // Reading and entering the folder stay allowed, so the older picture can still be reached, but
    // nothing can be created, renamed or removed in the folder. The run is made without privileges
    // because root would not be held back by this.
    fs::permissions(folder / "out", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    result =
        runConverter({"--svg", "out/flight.svg", "flight.igc"}, folder.path(), asUnprivileged());
    // Write access comes back before the checks, so that a failed one does not leave behind a
    // folder whose contents cannot be deleted.
    fs::permissions(folder / "out", fs::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("out/flight.svg: not written: Permission denied"), std::string::npos)
        << result.err;
    // The older picture must be the only file, with its old content: a failed replacement may
    // neither damage it nor leave a partly written file beside it.
    EXPECT_EQ(namesIn(folder / "out"), std::vector<std::string>{"flight.svg"});
    EXPECT_EQ(readFile(folder / "out/flight.svg"), "older");
}

// A command line that must be refused, with a part of the message it must give. GoogleTest uses
// the name in the test's own name, so it has to be unique and made of letters and digits only.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

// Built on SvgTest so that the inputs named in the cases exist. What is refused is then the
// combination of arguments and not a missing file.
class SvgUsageTest : public SvgTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(SvgUsageTest, IsAWrongCommandLineAndWritesNothing) {
    const ConverterRun result = runConverter(GetParam().args, folder.path());
    // Status 2 is for a command line that cannot be run, as against 1 for a run that failed.
    // Nothing may have been written or printed by then.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_TRUE(fs::is_empty(folder / "out"));
    EXPECT_EQ(result.out, "");
}

// Each case breaks one rule, so that its message is the one to expect. The last has no --svg: it
// shows that the template, which a picture does without, is still required for a conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgUsageTest,
    ::testing::Values(
        UsageCase{"TwoLogs",
                  {"--svg", "out/a.svg", "flight.igc", "other.igc"},
                  "--svg draws one log; 2 INPUTs given"},
        UsageCase{
            "Folder", {"--svg", "out/a.svg", "logs"}, "--svg draws one log; logs is a folder"},
        UsageCase{"NoLog", {"--svg", "out/a.svg"}, "INPUT is required"},
        UsageCase{
            "WithList", {"--svg", "out/a.svg", "--list", "flight.igc"}, "--list excludes --svg"},
        UsageCase{"WithOutputFolder",
                  {"--svg", "out/a.svg", "-o", "out", "flight.igc"},
                  "--output-dir excludes --svg"},
        UsageCase{"WithOverwrite",
                  {"--svg", "out/a.svg", "--overwrite", "flight.igc"},
                  "--overwrite excludes --svg"},
        UsageCase{"WithMask",
                  {"--svg", "out/a.svg", "-m", "*.IGC", "flight.igc"},
                  "--mask excludes --svg"},
        UsageCase{
            "NegativeStep", {"--svg", "out/a.svg", "--dz", "-1", "flight.igc"}, "is negative"},
        UsageCase{"NoTemplateNoSvg", {"flight.igc"}, "--template is required"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// dZ 5 m on a log of a fix a second asks 5 m/s of every fix: the summary says so and names a
// step that fits; dZ 1 m does not get the note.
TEST(SvgNotes, DzTooLargeForOneSecondFixesIsSaid) {
    TempFolder folder;
    const std::string log =
        (std::filesystem::path(FLUGWEG_CORPUS_DIR) / "glidecomp/2025-01-05-Tushar-Corryong.igc")
            .string();
    // At one fix a second a step of 5 m needs a climb of 5 m/s from one fix to the next, which a
    // thermal seldom gives; the step of 1 m tried below needs only 1 m/s.
    const ConverterRun five = runConverter({"--dz", "5", "--svg", "a.svg", log}, folder.path());
    ASSERT_EQ(five.status, 0) << five.err;
    // The whole sentence is checked, with the step given, the interval between fixes and the step
    // suggested, as all three depend on the log or the command line.
    EXPECT_NE(five.err.find("dZ 5 m is more than a climb gives at 1 s a fix: nearly every fix is "
                            "a glide; try dZ 1 m"),
              std::string::npos)
        << five.err;
    const ConverterRun one = runConverter({"--dz", "1", "--svg", "a.svg", log}, folder.path());
    ASSERT_EQ(one.status, 0) << one.err;
    // Searches for the part of the note that holds no numbers, so that the note would be found
    // whatever step it named.
    EXPECT_EQ(one.err.find("nearly every fix"), std::string::npos) << one.err;
}

} // namespace
} // namespace flugweg::testing
