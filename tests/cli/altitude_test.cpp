// flugweg-convert --altitude: a log without pressure altitude read with its GNSS altitude under
// auto, said in a note; pressure and gnss for every log.

#include "conversion/log_conversion.h"
#include "support/converter_process.h"
#include "support/corpus.h"
#include "support/igc_text.h"

#include <gtest/gtest.h>

namespace flugweg::testing {
namespace {

namespace fs = std::filesystem;

// Holds neither program nor log name, so a test can put "phone.igc: " before it to check which log
// the note is about.
constexpr const char* note = "no pressure altitude in the log, GNSS altitude used";

// Both logs and the template lie in the folder the program runs in, so the tests name them by
// relative paths and find the output under "out".
class AltitudeOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(folder / "template.ovl", templateBytes());
        // A phone app's flight: pressure 0 in every fix (go-igc/0159.igc), and a log with one.
        fs::copy_file(fs::path(FLUGWEG_CORPUS_DIR) / "go-igc/0159.igc", folder / "phone.igc");
        // The date is day, month, year: 020715 is 2 July 2015, and the overlay is named
        // 150702.ovl, year first.
        writeFile(folder / "baro.igc", igcLog("020715"));
        fs::create_directories(folder / "out");
    }

    // What the core writes for the log alone with the choice.
    std::string coreBytes(const char* log, AltitudeChoice choice) const {
        // A new template for each call, so nothing carries over from an earlier conversion. The
        // result therefore compares with a run of a single log, and the dZ of 5 below has to match
        // the run's "--dz 5".
        OverlayTemplate tmpl;
        const std::string bytes = templateBytes();
        OverlayTemplate::fromBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, tmpl);
        MemorySink sink;
        convertLog(LineBuffer(readBytes(folder / log)), 5, tmpl, sink,
                   std::pmr::get_default_resource(), choice);
        return sink.take();
    }

    TempFolder folder;
};

// Both logs go through one run without --altitude. That shows auto to be the default and the note
// to belong to a log, not to the run.
TEST_F(AltitudeOptionTest, AutoNotesTheLogReadWithItsGnssAltitude) {
    const ConverterRun run = runConverter(
        {"-t", "template.ovl", "--dz", "5", "-o", "out", "phone.igc", "baro.igc"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(std::string("flugweg-convert: phone.igc: ") + note), std::string::npos)
        << run.err;
    // Looks for the start of the note behind the other log's name: the log with pressure altitude
    // must get none.
    EXPECT_EQ(run.err.find("baro.igc: no pressure"), std::string::npos) << run.err;
    for (const auto& [log, output] :
         {std::pair{"phone.igc", "out/231009.ovl"}, std::pair{"baro.igc", "out/150702.ovl"}}) {
        SCOPED_TRACE(log);
        ASSERT_TRUE(fs::exists(folder / output)) << run.out;
    }
}

TEST_F(AltitudeOptionTest, EachChoiceWritesTheCoresBytesAndOnlyAutoNotes) {
    for (const auto& [option, choice] :
         {std::pair{"auto", AltitudeChoice::Auto}, std::pair{"pressure", AltitudeChoice::Pressure},
          std::pair{"gnss", AltitudeChoice::Gnss}}) {
        SCOPED_TRACE(option);
        // The three runs write the same file name, and --overwrite lets each replace the one
        // before instead of moving on to a numbered name.
        const ConverterRun run = runConverter({"-t", "template.ovl", "--dz", "5", "--overwrite",
                                               "--altitude", option, "-o", "out", "phone.igc"},
                                              folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        // front() below needs a line to exist, so this check has to end the test when there is
        // none.
        ASSERT_EQ(run.outLines().size(), 1u);
        EXPECT_EQ(readFile(folder / run.outLines().front()), coreBytes("phone.igc", choice));
        // Compares two truth values, so it fails both when auto lacks the note and when pressure
        // or gnss has it.
        EXPECT_EQ(run.err.find(note) != std::string::npos, choice == AltitudeChoice::Auto)
            << run.err;
    }
    // Again auto by default, which would give the note for this log; --quiet has to silence it and
    // leave standard error empty.
    const ConverterRun quiet = runConverter(
        {"-t", "template.ovl", "--quiet", "--overwrite", "-o", "out", "phone.igc"}, folder.path());
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
}

TEST_F(AltitudeOptionTest, ListShowsTheNoteToo) {
    const ConverterRun run =
        runConverter({"-t", "template.ovl", "--list", "phone.igc", "baro.igc"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole output is compared, which fixes the order of the logs and keeps the note out of
    // standard output, where a script may read the list.
    EXPECT_EQ(run.outLines(),
              (std::vector<std::string>{"phone.igc -> 231009.ovl", "baro.igc -> 150702.ovl"}));
    EXPECT_NE(run.err.find(std::string("phone.igc: ") + note), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("baro.igc: no pressure"), std::string::npos) << run.err;
}

// The picture at dZ 5: climbs and glides under auto, one glide as before with the pressure
// altitude, and the barogram says which altitude it shows.
TEST_F(AltitudeOptionTest, SvgShowsTheClimbsAndNamesItsAltitude) {
    // No template is given: a run that asks for the picture alone does without one.
    const ConverterRun gnss =
        runConverter({"--dz", "5", "--svg", "out/gnss.svg", "phone.igc"}, folder.path());
    ASSERT_EQ(gnss.status, 0) << gnss.err;
    EXPECT_NE(gnss.err.find(std::string("phone.igc: ") + note), std::string::npos) << gnss.err;
    // The blank before the 0 keeps a count such as "10 climb" from matching.
    EXPECT_EQ(gnss.err.find(" 0 climb"), std::string::npos) << gnss.err;
    EXPECT_EQ(gnss.err.find(" 0 glide"), std::string::npos) << gnss.err;
    // The ">" and "</text>" at the ends make this the complete content of a text element, not a
    // part of a longer label.
    EXPECT_NE(readFile(folder / "out/gnss.svg")
                  .find(">GNSS altitude (no pressure altitude in "
                        "the log)</text>"),
              std::string::npos);

    const ConverterRun pressure = runConverter(
        {"--dz", "5", "--altitude", "pressure", "--svg", "out/pressure.svg", "phone.igc"},
        folder.path());
    ASSERT_EQ(pressure.status, 0) << pressure.err;
    // With pressure 0 in every fix the height never changes, so there is no climb and the whole
    // flight is a single glide segment.
    EXPECT_NE(pressure.err.find("phone.igc: 0 climb and 1 glide segments at dZ 5 m"),
              std::string::npos)
        << pressure.err;
    EXPECT_EQ(pressure.err.find(note), std::string::npos) << pressure.err;
    EXPECT_NE(readFile(folder / "out/pressure.svg").find(">pressure altitude</text>"),
              std::string::npos);
}

TEST_F(AltitudeOptionTest, AnUnknownChoiceIsAUsageError) {
    const ConverterRun run = runConverter(
        {"-t", "template.ovl", "--altitude", "baro", "-o", "out", "phone.igc"}, folder.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--altitude"), std::string::npos) << run.err;
    // The bad value is refused before the conversion starts, so not even a valid log named beside
    // it leaves a file.
    EXPECT_TRUE(namesIn(folder / "out").empty());
}

} // namespace
} // namespace flugweg::testing
