// One entry after another: the proposed name, the extension test, the log opened as listed, a
// cancelled save dialog and a log that cannot be read.
#include "form_fixture.h"
#include "support/converter_process.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using testing::namesIn;
using Kind = testing::Shown::Kind;

namespace {

struct NameCase {
    const char* label;
    const char* dateLines;
    const char* name;
};

class ProposedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedName, ComesFromTheFirstDateLine) {
    FormFixture f;
    f.fillList({f.write("a.igc", testing::fixLog(GetParam().dateLines, {100, 120}))}, {0});
    f.convert();
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay), std::vector<std::string>{GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProposedName,
    ::testing::Values(NameCase{"olderForm", "HFDTE150701", "010715.ovl"},
                      NameCase{"laterForm", "HFDTEDATE:150701,01", "010715.ovl"},
                      NameCase{"noDateLineGivesTheLogsName", "", "a.ovl"},
                      NameCase{"shortDateLine", "HFDTE1507", "0715.ovl"},
                      NameCase{"firstDateLineCounts", "HFDTE150701\r\nHFDTE220899", "010715.ovl"},
                      NameCase{"lowerCaseIsNoDate", "hfdte150701", "a.ovl"}),
    [](const auto& info) { return std::string(info.param.label); });

struct ExtensionCase {
    const char* label;
    const char* name;
    bool converted;
};

class ExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTest, ConvertsOrDropsWithoutAWord) {
    FormFixture f;
    const std::string log = f.write(GetParam().name, testing::fixLog("HFDTE150701", {100, 120}));
    const std::string other = f.write("other.igc", testing::fixLog("HFDTE160701", {100, 120}));
    f.fillList({log, other}, {0, 1});
    f.view.setNextSaveAnswer(f.path("first.ovl"));
    f.view.setNextSaveAnswer(f.path("second.ovl"));
    f.convert();

    // Dropped without a word, or converted; gone from the list either way, and the batch goes on.
    EXPECT_TRUE(f.listed().empty());
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay),
              (GetParam().converted ? std::vector<std::string>{"010715.ovl", "010716.ovl"}
                                    : std::vector<std::string>{"010716.ovl"}));
    EXPECT_EQ(std::filesystem::exists(f.path("second.ovl")), GetParam().converted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionTest,
    ::testing::Values(ExtensionCase{"igc", "x.igc", true}, ExtensionCase{"IGC", "Flug1.IGC", true},
                      ExtensionCase{"ig", "x.ig", true}, ExtensionCase{"I", "x.I", true},
                      ExtensionCase{"loneDot", "x.", true}, ExtensionCase{"txt", "x.txt", false},
                      ExtensionCase{"igcx", "x.igcx", false},
                      ExtensionCase{"noExtension", "x", false},
                      ExtensionCase{"dotOnlyInFolder", "d.igc/x", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ConvertFile, OpensTheLogByItsPathAsListed) {
    // Capitals and non-ASCII letters in the path: on a file system that tells case apart only
    // the listed form finds the log.
    FormFixture f;
    const std::string log = f.write("Flüge/ÄRGER.IGC", testing::fixLog("HFDTE150701", {100, 120}));
    f.fillList({log}, {0});
    f.view.setNextSaveAnswer(f.path("out.ovl"));
    f.convert();
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    EXPECT_GT(std::filesystem::file_size(f.path("out.ovl")), OverlayTemplate::headerSize);
}

TEST(ConvertFile, CancelledSaveDialogDropsTheEntryAndWritesNothing) {
    FormFixture f;
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2, 3})),
                f.write("b.igc", testing::fixLog("HFDTE160701", {4, 5}))},
               {0, 1});
    f.view.setNextSaveAnswer(std::nullopt);
    f.convert();

    // Gone from the list, shown in the preview, nothing written; the next entry follows and is
    // cancelled too (no answer queued).
    EXPECT_TRUE(f.listed().empty());
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay),
              (std::vector<std::string>{"010715.ovl", "010716.ovl"}));
    EXPECT_EQ(f.view.previewLines().at(1), "HFDTE160701");
    EXPECT_EQ(namesIn(f.folder.path().string()),
              (std::vector<std::string>{"a.igc", "b.igc", "template.ovl"}));
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
}

struct UnreadableCase {
    const char* name;
    bool makeFolder;
    const char* reason;
};

class UnreadableLog : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableLog, IsReportedAndStaysListedUnselected) {
    const auto [name, makeFolder, reason] = GetParam();
    FormFixture f;
    const std::string bad = f.path(name);
    if (makeFolder) {
        std::filesystem::create_directories(bad);
    }
    const std::vector<std::string> logs{
        f.write("u.igc", testing::fixLog("HFDTE140701", {1, 2})),
        f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})), bad,
        f.write("c.igc", testing::fixLog("HFDTE170701", {1, 2, 3}))};
    f.fillList(logs, {1, 2, 3});
    f.view.setNextSaveAnswer(f.path("a.ovl"));
    f.view.setNextSaveAnswer(f.path("c.ovl"));

    // While the message is up the preview still shows the log before.
    std::string previewAtMessage;
    std::vector<std::string> listAtMessage;
    f.view.reaction = [&](const testing::Shown& shown) {
        if (shown.kind == Kind::Error) {
            previewAtMessage = f.view.previewLines().at(1);
            listAtMessage = f.listed();
        }
    };
    f.convert();

    EXPECT_EQ(f.view.texts(Kind::Error), std::vector<std::string>{bad + '\n' + reason});
    EXPECT_EQ(previewAtMessage, "HFDTE150701");
    EXPECT_EQ(listAtMessage, (std::vector<std::string>{logs[0], bad, logs[3]}));
    EXPECT_EQ(f.listed(), (std::vector<std::string>{logs[0], bad}));
    EXPECT_TRUE(f.selected().empty());
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay),
              (std::vector<std::string>{"010715.ovl", "010717.ovl"}));
    EXPECT_TRUE(std::filesystem::exists(f.path("a.ovl")));
    EXPECT_TRUE(std::filesystem::exists(f.path("c.ovl")));
    EXPECT_EQ(f.view.previewLines().size(), 5U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableLog,
    ::testing::Values(UnreadableCase{"gone.igc", false, "Datei oder Ordner nicht gefunden"},
                      UnreadableCase{"Flüge/ÄRGER.IGC", false, "Datei oder Ordner nicht gefunden"},
                      UnreadableCase{"folder.igc", true, "Das ist ein Ordner, keine Datei"}));

} // namespace
} // namespace flugweg
