// What the window writes: the template state carried from file to file and batch to batch, and
// the same bytes as flugweg-convert for the same logs, template and dZ.
#include "form_fixture.h"
#include "support/converter_process.h"
#include "support/corpus.h"
#include "support/overlay_records.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

struct Expected {
    std::uint8_t kindByte;
    std::uint8_t sequenceByte;
    std::vector<int> fixes; // indexes of the log's fixes
};

// Fix i of fixLog() lies i thousandths of a minute north and east of 47 N 11 E.
TrackPoint fixPoint(int i) {
    return {11.0 + i / 60000.0, 47.0 + i / 60000.0};
}

void checkRecords(const std::string& file, const std::vector<Expected>& expected) {
    const auto records = testing::parseOverlayRecords(file);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const testing::OverlayRecord& record = (*records)[i];
        EXPECT_EQ(record.kindByte, expected[i].kindByte) << "record " << i;
        EXPECT_EQ(record.sequenceByte, expected[i].sequenceByte) << "record " << i;
        ASSERT_EQ(record.points.size(), expected[i].fixes.size()) << "record " << i;
        for (std::size_t p = 0; p < record.points.size(); ++p) {
            const TrackPoint want = fixPoint(expected[i].fixes[p]);
            EXPECT_EQ(record.points[p].longitude, want.longitude);
            EXPECT_EQ(record.points[p].latitude, want.latitude);
        }
    }
}

TEST(ConvertOutput, KindByteCarriesOverFromFileToFileAndBatchToBatch) {
    FormFixture f;
    // The template's KindByte is 7. Fixes at 100, 110, 105, 103, 120, 130 m with dZ 0.
    const std::string six = testing::fixLog("HFDTE150701", {100, 110, 105, 103, 120, 130});
    f.fillList({f.write("a.igc", six), f.write("b.igc", six)}, {0, 1});
    f.view.setNextSaveAnswer(f.path("a.ovl"));
    f.view.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();
    // A later batch of the same run.
    f.fillList({f.write("c.igc", six)}, {0});
    f.view.setNextSaveAnswer(f.path("c.ovl"));
    f.convert();
    EXPECT_EQ(f.view.texts(Kind::OpenTemplate).size(), 1U);
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());

    const std::string templ = testing::readFile(f.templatePath);
    for (const char* name : {"a.ovl", "b.ovl", "c.ovl"}) {
        SCOPED_TRACE(name);
        const std::string file = testing::readFile(f.path(name));
        EXPECT_EQ(file.substr(0, OverlayTemplate::headerSize),
                  templ.substr(0, OverlayTemplate::headerSize));
        // The first record carries the template's KindByte only in the first file of the run;
        // after that the glide pass of the file before has left 5.
        const std::uint8_t firstKind = std::string(name) == "a.ovl" ? 7 : 5;
        checkRecords(file, {{firstKind, 2, {0, 1, 2}}, {1, 3, {4, 5}}, {5, 3, {2, 3, 4}}});
    }
    // The rest of the object header comes from the template.
    const auto records = testing::parseOverlayRecords(testing::readFile(f.path("c.ovl")));
    ASSERT_TRUE(records);
    std::string head = templ.substr(OverlayTemplate::headerSize, OverlayTemplate::objectHeaderSize);
    head[8] = 5;
    head[10] = 2;
    EXPECT_EQ((*records)[0].objectHeader, head);
}

TEST(ConvertOutput, SameBytesAsTheConverter) {
    FormFixture f;
    // A spread of real logs from every source, in list order.
    const auto corpus = testing::corpusLogs();
    if (corpus.empty()) {
        GTEST_SKIP() << "no real logs in FLUGWEG_CORPUS_DIR";
    }
    std::vector<std::string> logs;
    for (std::size_t i = 0; i < corpus.size() && logs.size() < 12; i += corpus.size() / 12 + 1) {
        logs.push_back(corpus[i].string());
    }
    f.commit(f.form.dz(), "2.5");
    ASSERT_EQ(f.form.dz().value(), 3.0F); // as the field shows it

    std::filesystem::create_directories(f.path("window"));
    std::vector<std::string> written;
    std::set<std::size_t> all;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        written.push_back(f.path("window/" + std::to_string(i) + ".ovl"));
        f.view.setNextSaveAnswer(written.back());
        all.insert(i);
    }
    f.fillList(logs, all);
    f.convert();
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    EXPECT_TRUE(f.listed().empty());

    // The converter prints every file it wrote, in the order of the logs.
    std::vector<std::string> arguments{
        "--template",   f.templatePath,     "--dz", "3", "--overwrite",
        "--output-dir", f.path("converter")};
    arguments.insert(arguments.end(), logs.begin(), logs.end());
    std::filesystem::create_directories(f.path("converter"));
    const testing::ConverterRun run = testing::runConverter(arguments, f.folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto outputs = run.outLines();
    ASSERT_EQ(outputs.size(), logs.size());

    std::size_t withSegments = 0;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const std::string mine = testing::readFile(written[i]);
        EXPECT_TRUE(mine == testing::readFile(outputs[i])) << logs[i];
        withSegments += mine.size() > OverlayTemplate::headerSize ? 1 : 0;
    }
    EXPECT_GE(withSegments, logs.size() - 1);
}

} // namespace
} // namespace flugweg
