// What the program writes is the core's conversion, with one template state for the whole run.

#include "conversion/log_conversion.h"
#include "support/converter_process.h"
#include "support/corpus.h"
#include "support/igc_text.h"
#include "support/overlay_records.h"

#include <gtest/gtest.h>

namespace flugweg::testing {
namespace {

// Uses EXPECT because a fatal gtest assertion cannot stand in a function that returns a value.
// After a failure the test goes on, marked as failed, with the template as it then is.
OverlayTemplate templateOf(const std::string& bytes) {
    OverlayTemplate tmpl;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_TRUE(OverlayTemplate::fromBytes({data, bytes.size()}, tmpl));
    return tmpl;
}

// The core's own conversion of the logs in this order, one template state carried along.
std::vector<std::string> coreConversions(const std::vector<std::string>& logs, float dZ,
                                         const std::string& templateFile) {
    // Lives outside the loop on purpose: each conversion changes it, and the next log starts from
    // what the last one left.
    OverlayTemplate tmpl = templateOf(templateFile);
    std::vector<std::string> outputs;
    for (const std::string& log : logs) {
        MemorySink sink;
        convertLog(LineBuffer(readBytes(log)), dZ, tmpl, sink);
        outputs.push_back(sink.take());
    }
    return outputs;
}

// Converts the same second log twice, alone and after another, so a difference in its first record
// can come from the template state alone.
TEST(ConversionTest, KindByteCarriesOverFromOneLogToTheNext) {
    TempFolder folder;
    const std::string tmpl = templateBytes(300, 7);
    writeFile(folder / "template.ovl", tmpl);
    writeFile(folder / "first.igc", igcLog("010715", 40, true));
    writeFile(folder / "second.igc", igcLog("020715", 40));

    // Separate folders let both runs write 150702.ovl under the same name.
    std::filesystem::create_directory(folder / "alone");
    std::filesystem::create_directory(folder / "both");
    const ConverterRun alone =
        runConverter({"-t", "template.ovl", "-o", "alone", "second.igc"}, folder.path());
    ASSERT_EQ(alone.status, 0) << alone.err;
    const ConverterRun both = runConverter(
        {"-t", "template.ovl", "-o", "both", "first.igc", "second.igc"}, folder.path());
    ASSERT_EQ(both.status, 0) << both.err;

    const auto aloneRecords = parseOverlayRecords(readFile(folder / "alone/150702.ovl"));
    const auto afterFirst = parseOverlayRecords(readFile(folder / "both/150702.ovl"));
    ASSERT_TRUE(aloneRecords && afterFirst);
    // front() on an empty list is undefined, so the test has to end here rather than go on.
    ASSERT_FALSE(aloneRecords->empty());
    ASSERT_FALSE(afterFirst->empty());
    // Alone, the first record has the template's KindByte; after another log, the kind that
    // log's last pass left.
    EXPECT_EQ(aloneRecords->front().kindByte, 7);
    EXPECT_EQ(afterFirst->front().kindByte, 5);

    // The runs above give no --dz, so comparing with a dZ of 0 also pins the default.
    const std::vector<std::string> expected =
        coreConversions({folder / "first.igc", folder / "second.igc"}, 0, tmpl);
    EXPECT_EQ(readFile(folder / "both/150701.ovl"), expected[0]);
    EXPECT_EQ(readFile(folder / "both/150702.ovl"), expected[1]);
}

// The parameter is dZ as text: it goes unchanged to the command line and through std::stof to the
// core.
class CorpusTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusTest, EveryOutputHasTheCoresBytes) {
    std::vector<std::string> logs;
    for (const auto& path : corpusLogs()) {
        logs.push_back(path.string());
    }
    // Without logs the loop below would compare nothing and pass, so the test is shown as skipped
    // instead.
    if (logs.empty()) {
        GTEST_SKIP() << "no corpus at " << FLUGWEG_CORPUS_DIR;
    }
    TempFolder folder;
    // 185 bytes is the shortest template the program accepts.
    const std::string tmpl = templateBytes(185, 1);
    writeFile(folder / "template.ovl", tmpl);
    std::vector<std::string> args{"-t", "template.ovl", "--dz", GetParam()};
    args.insert(args.end(), logs.begin(), logs.end());
    // One run takes all the logs, since separate runs would each start from a new template state
    // and differ from coreConversions.
    const ConverterRun result = runConverter(args, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    const std::vector<std::string> written = result.outLines();
    // Outputs and logs are paired by position, so a missing line would shift the pairs or read
    // past the end.
    ASSERT_EQ(written.size(), logs.size()) << result.err;
    const std::vector<std::string> expected = coreConversions(logs, std::stof(GetParam()), tmpl);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        // Compares inside EXPECT_TRUE, so a mismatch names the log instead of printing two binary
        // files.
        EXPECT_TRUE(readFile(folder / written[i]) == expected[i])
            << logs[i] << " -> " << written[i];
    }
}

INSTANTIATE_TEST_SUITE_P(DzValues, CorpusTest,
                         ::testing::ValuesIn(corpusDzValues<const char*>({"2.5"}, {"0"})));

} // namespace
} // namespace flugweg::testing
