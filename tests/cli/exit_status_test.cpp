// Exit statuses and the messages that go with them; a wrong command line writes nothing.

#include "support/converter_process.h"
#include "support/igc_text.h"

#include <gtest/gtest.h>

namespace flugweg::testing {
namespace {

// One command line and what it must lead to. The name becomes part of the gtest name, so it has to
// be unique and free of blanks and punctuation.
struct StatusCase {
    const char* name;
    std::vector<std::string> args; // "{in}" stands for the folder of the inputs
    int status;
    const char* says; // a part of standard error, or of standard output when status is 0
};

// Inputs lie in "in" and the program runs in "out". An output without -o lands in the working
// folder, so whatever turns up in "out" was written by the run.
class ExitStatusTest : public ::testing::TestWithParam<StatusCase> {
protected:
    void SetUp() override {
        writeFile(folder / "in/template.ovl", templateBytes());
        // This template and the next lie on either side of the shortest length accepted: 185 bytes
        // pass, 184 are refused.
        writeFile(folder / "in/exact.ovl", templateBytes(185));
        writeFile(folder / "in/short.ovl", templateBytes(184));
        writeFile(folder / "in/log.igc", igcLog("010715"));
        // Holds the bytes of a good log under another extension, so it is the name and not the
        // content that gets it skipped.
        writeFile(folder / "in/notes.txt", igcLog("010715"));
        std::filesystem::create_directories(folder / "out");
    }
    TempFolder folder;
};

TEST_P(ExitStatusTest, EndsWithItsStatusAndSaysWhy) {
    const StatusCase& c = GetParam();
    std::vector<std::string> args;
    // Takes a copy, because the parameter is const and the placeholder is replaced in place.
    for (std::string arg : c.args) {
        if (const auto at = arg.find("{in}"); at != std::string::npos) {
            // 4 is the length of "{in}". One replacement is enough, as no argument holds the
            // placeholder twice.
            arg.replace(at, 4, folder / "in");
        }
        args.push_back(arg);
    }
    const ConverterRun result = runConverter(args, folder / "out");
    EXPECT_EQ(result.status, c.status) << result.err;
    // A successful run can have an empty standard output: when the one input is skipped, the count
    // is on standard error, so the search falls back to that.
    const std::string& text = c.status == 0 && !result.out.empty() ? result.out : result.err;
    EXPECT_NE(text.find(c.says), std::string::npos)
        << "stdout: " << result.out << "\nstderr: " << result.err;
    // Status 2 stands for a command line refused as a whole, so nothing may have been written.
    if (c.status == 2) {
        EXPECT_TRUE(std::filesystem::is_empty(folder / "out"));
    }
}

// Status 1 is for a log that fails, 2 for a command line, template or output folder that cannot be
// used. The dZ cases mark out the number format: a blank before the number is accepted, one after
// it is not, and a comma is no decimal point. 1e39 is beyond the largest float, about 3.4e38, and
// is refused rather than taken as infinity. A negative value is refused whether it follows as its
// own argument or is joined with "=".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatusTest,
    ::testing::Values(
        StatusCase{"Converted", {"-t", "{in}/template.ovl", "{in}/log.igc"}, 0, "150701.ovl"},
        StatusCase{
            "TemplateOfExactly185Bytes", {"-t", "{in}/exact.ovl", "{in}/log.igc"}, 0, "150701.ovl"},
        StatusCase{"OnlySkipped",
                   {"-t", "{in}/template.ovl", "{in}/notes.txt"},
                   0,
                   "0 converted, 0 failed, 1 skipped"},
        StatusCase{"Help", {"--help"}, 0, "Examples:"},
        StatusCase{"Version", {"--version"}, 0, "flugweg-convert 1.0.0"},
        StatusCase{"MissingLog",
                   {"-t", "{in}/template.ovl", "{in}/gone.igc"},
                   1,
                   "gone.igc: No such file or directory"},
        StatusCase{"NoArguments", {}, 2, "is required"},
        StatusCase{"NoInput", {"-t", "{in}/template.ovl"}, 2, "INPUT is required"},
        StatusCase{"NoTemplate", {"{in}/log.igc"}, 2, "--template is required"},
        StatusCase{
            "UnknownOption", {"-t", "{in}/template.ovl", "--fast", "{in}/log.igc"}, 2, "--fast"},
        StatusCase{"TemplateTooShort",
                   {"-t", "{in}/short.ovl", "{in}/log.igc"},
                   2,
                   "short.ovl: too short (184 bytes)"},
        StatusCase{"TemplateMissing",
                   {"-t", "{in}/none.ovl", "{in}/log.igc"},
                   2,
                   "none.ovl: No such file or directory"},
        StatusCase{"TemplateIsAFolder", {"-t", "{in}", "{in}/log.igc"}, 2, "is a folder"},
        StatusCase{"DzWithComma",
                   {"-t", "{in}/template.ovl", "--dz", "1,5", "{in}/log.igc"},
                   2,
                   "\"1,5\" is not a number"},
        StatusCase{"DzWithBlankAfter",
                   {"-t", "{in}/template.ovl", "--dz", "2 ", "{in}/log.igc"},
                   2,
                   "is not a number"},
        StatusCase{"DzBeyondFloat",
                   {"-t", "{in}/template.ovl", "--dz", "1e39", "{in}/log.igc"},
                   2,
                   "is not a number"},
        StatusCase{"DzNegative",
                   {"-t", "{in}/template.ovl", "--dz", "-0.5", "{in}/log.igc"},
                   2,
                   "-0.5 is negative"},
        StatusCase{"DzNegativeJoined",
                   {"-t", "{in}/template.ovl", "--dz=-3", "{in}/log.igc"},
                   2,
                   "is negative"},
        StatusCase{"DzFine",
                   {"-t", "{in}/template.ovl", "--dz", " 2.5e0", "{in}/log.igc"},
                   0,
                   "150701.ovl"},
        StatusCase{"OutputFolderMissing",
                   {"-t", "{in}/template.ovl", "-o", "{in}/nowhere", "{in}/log.igc"},
                   2,
                   "nowhere is not a folder"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST(WithoutFixes, WrittenAsTheHeaderAloneAndSaidSo) {
    // A picture renamed .igc, an empty log and a text file hold no fix: each overlay is the
    // template's header alone, as ever, but the run says so and counts them apart.
    TempFolder folder;
    writeFile(folder / "in/template.ovl", templateBytes());
    // The one log with fixes, there to show that the message and the separate count leave ordinary
    // logs alone.
    writeFile(folder / "in/a-log.igc", igcLog("010715"));
    // The length is given because the text contains zero bytes: without it the string would end at
    // the first one. 8 bytes of signature, 4 of length and 4 of "IHDR" make 16.
    writeFile(folder / "in/b-bild.igc", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFile(folder / "in/c-leer.igc", "");
    writeFile(folder / "in/d-notiz.igc", "Flug am Sonntag\r\n");
    std::filesystem::create_directories(folder / "out");
    // The input is the folder itself. The template lies in it too but is not counted as skipped,
    // unlike a file of another type named on the command line.
    const ConverterRun result = runConverter(
        {"-t", folder / "in/template.ovl", "-o", folder / "out", folder / "in"}, folder / "out");
    // Logs without a fix are no failures, so the status stays 0.
    EXPECT_EQ(result.status, 0) << result.err;
    for (const char* log : {"b-bild.igc", "c-leer.igc", "d-notiz.igc"}) {
        EXPECT_NE(result.err.find(std::string(log) + ": no fix with a position"), std::string::npos)
            << result.err;
        // With no date to name the overlay after, it takes the log's own name: b-bild.igc gives
        // b-bild.ovl.
        const std::string overlay =
            (std::filesystem::path(folder / "out") / log).replace_extension(".ovl").string();
        // The exact size shows that no record follows the header.
        EXPECT_EQ(std::filesystem::file_size(overlay), OverlayTemplate::headerSize) << overlay;
    }
    EXPECT_EQ(result.err.find("a-log.igc: no fix"), std::string::npos) << result.err;
    // The three are left out of "converted", so the counts add up to the four logs.
    EXPECT_NE(result.err.find("1 converted, 3 without fixes, 0 failed, 0 skipped"),
              std::string::npos)
        << result.err;
}

} // namespace
} // namespace flugweg::testing
