// "Konvertieren": the template once per run, the question, and which entries the batch takes.
#include "form_fixture.h"
#include "platform/paths.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

const std::string question = "Alle markierten Dateien konvertieren?";

TEST(ConvertCommand, AsksForTheTemplateOncePerRun) {
    FormFixture f;
    const std::string log = f.write("logs/a.igc", testing::fixLog("HFDTE150701", {100, 120}));
    std::filesystem::create_directories(f.path("out"));
    for (int batch = 0; batch < 3; ++batch) {
        f.fillList({log}, {0});
        std::string name = "out/batch"; // appended: GCC 12 warns falsely on "..." + string
        name += std::to_string(batch) + ".ovl";
        f.view.setNextSaveAnswer(f.path(name));
        f.convert();
        EXPECT_FALSE(f.view.closed);
    }
    EXPECT_EQ(f.view.texts(Kind::OpenTemplate).size(), 1U);
    EXPECT_EQ(f.view.texts(Kind::Question), std::vector<std::string>(3, question));
    EXPECT_EQ(f.view.texts(Kind::SaveOverlay).size(), 3U);
    ASSERT_TRUE(f.form.command().loadedTemplate());
    EXPECT_EQ(f.form.command().loadedTemplate()->path, f.templatePath);
    EXPECT_EQ(f.view.unanswered, 0);
    for (const char* name : {"out/batch0.ovl", "out/batch1.ovl", "out/batch2.ovl"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(f.path(name))) << name;
    }
}

TEST(ConvertCommand, TemplateDialogStartsInTheChosenSourceFolder) {
    FormFixture f;
    std::filesystem::create_directories(f.path("flights/2015"));
    // Before a folder is chosen in the tree the dialog has no start folder of its own.
    f.view.setNextOpenAnswer(std::nullopt);
    f.form.convert();
    EXPECT_EQ(f.view.arguments(Kind::OpenTemplate), std::vector<std::string>{""});

    // Open the tree down to the folder and choose it.
    f.form.tree().fill({{"fixture", f.path(""), platform::DriveKind::Fixed}});
    FolderNode& drive = *f.form.tree().root().children.at(0);
    f.form.tree().expanding(drive);
    auto flights = std::find_if(drive.children.begin(), drive.children.end(),
                                [](const auto& node) { return node->name == "flights"; });
    ASSERT_NE(flights, drive.children.end());
    f.form.tree().expanding(**flights);
    ASSERT_EQ((*flights)->children.size(), 1U);
    f.form.tree().selectionChanged((*flights)->children[0].get());

    f.view.shown.clear();
    f.view.closed = false;
    f.view.setNextOpenAnswer(f.templatePath);
    f.view.setNextQuestionAnswer(false);
    f.form.convert();
    EXPECT_EQ(f.view.arguments(Kind::OpenTemplate),
              std::vector<std::string>{f.path("flights/2015") + platform::pathSeparator});
}

TEST(ConvertCommand, TemplateMovesTargetFolderAndDrive) {
    FormFixture f;
    const std::string templ = f.write("templates/nested/t.ovl", testing::templateBytes());
    f.view.setNextOpenAnswer(templ);
    f.view.setNextQuestionAnswer(false);
    f.form.convert();

    EXPECT_EQ(f.view.targetFolder, f.path("templates/nested"));
    EXPECT_EQ(platform::currentFolder().value_or(""),
              platform::withTrailingSeparator(f.path("templates/nested")));
    EXPECT_EQ(f.view.targetDrive, templ);
}

TEST(ConvertCommand, LongerTemplateGivesItsFirstBytes) {
    FormFixture f;
    const std::string bytes = testing::templateBytes(4000, 3);
    f.write("template.ovl", bytes);
    f.view.setNextOpenAnswer(f.templatePath);
    f.view.setNextQuestionAnswer(false);
    f.form.convert();

    ASSERT_TRUE(f.form.command().loadedTemplate());
    const OverlayTemplate& block = f.form.command().loadedTemplate()->block;
    EXPECT_TRUE(
        std::equal(block.bytes.begin(), block.bytes.end(), bytes.begin(),
                   [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    EXPECT_EQ(block.kindByte(), 3);
}

TEST(ConvertCommand, CancelledTemplateClosesTheWindowWithoutAWord) {
    FormFixture f;
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {100, 120}))}, {0});
    f.view.setNextOpenAnswer(std::nullopt);
    f.form.convert();

    EXPECT_TRUE(f.view.closed);
    ASSERT_EQ(f.view.shown.size(), 1U); // the template dialog alone
    EXPECT_EQ(f.view.shown[0].kind, Kind::OpenTemplate);
    EXPECT_FALSE(f.form.command().loadedTemplate());
    EXPECT_EQ(f.listed().size(), 1U);
}

class BadTemplate : public ::testing::TestWithParam<const char*> {};

TEST_P(BadTemplate, IsReportedAndClosesTheWindow) {
    const std::string kind = GetParam();
    FormFixture f;
    const std::string templ = f.path("bad.ovl");
    if (kind == "short") {
        f.write("bad.ovl", testing::templateBytes(184));
    } else if (kind == "empty") {
        f.write("bad.ovl", "");
    } else if (kind == "folder") {
        std::filesystem::create_directories(templ);
    }
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {100, 120}))}, {0});
    const std::string targetBefore = f.view.targetFolder;

    // The message comes while the window is still open.
    bool openAtMessage = false;
    f.view.reaction = [&](const testing::Shown& shown) {
        if (shown.kind == Kind::Error) {
            openAtMessage = !f.view.closed;
        }
    };
    f.view.setNextOpenAnswer(templ);
    f.form.convert();

    const auto errors = f.view.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].starts_with(templ + '\n')) << errors[0];
    EXPECT_GT(errors[0].size(), templ.size() + 1); // and why
    EXPECT_TRUE(openAtMessage);
    EXPECT_TRUE(f.view.closed);
    EXPECT_TRUE(f.view.texts(Kind::Question).empty());
    EXPECT_FALSE(f.form.command().loadedTemplate());
    EXPECT_EQ(f.view.targetFolder, targetBefore);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadTemplate,
                         ::testing::Values("short", "empty", "folder", "missing"));

TEST(ConvertCommand, NoSelectionStillAsks) {
    FormFixture f;
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))},
               {});
    f.convert();
    EXPECT_EQ(f.view.texts(Kind::OpenTemplate).size(), 1U);
    EXPECT_EQ(f.view.texts(Kind::Question).size(), 1U);
    EXPECT_TRUE(f.view.texts(Kind::SaveOverlay).empty());
    EXPECT_EQ(f.listed().size(), 2U);
}

TEST(ConvertCommand, AnswerNoConvertsNothingAndKeepsTheTemplate) {
    FormFixture f;
    f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2})),
                f.write("c.igc", testing::fixLog("HFDTE170701", {1, 2}))},
               {0, 2});
    const auto before = f.listed();
    const auto selectedBefore = f.selected();
    f.convert(false);

    EXPECT_EQ(f.listed(), before);
    EXPECT_EQ(f.selected(), selectedBefore);
    EXPECT_TRUE(f.view.texts(Kind::SaveOverlay).empty());
    EXPECT_EQ(f.view.previewShown, 0);
    EXPECT_TRUE(f.form.command().loadedTemplate()); // stays loaded
    EXPECT_FALSE(f.view.closed);

    // The next press goes straight to the question.
    f.view.setNextQuestionAnswer(false);
    f.form.convert();
    EXPECT_EQ(f.view.texts(Kind::OpenTemplate).size(), 1U);
    EXPECT_EQ(f.view.texts(Kind::Question).size(), 2U);
}

TEST(ConvertCommand, OnlyUnselectedEntriesStay) {
    FormFixture f;
    std::vector<std::string> logs;
    for (const char* day : {"15", "16", "17", "18", "19"}) {
        logs.push_back(
            f.write(std::string(day) + ".igc",
                    testing::fixLog("HFDTE" + std::string(day) + "0701", {100, 120, 140})));
    }
    f.fillList(logs, {0, 1, 3});
    std::filesystem::create_directories(f.path("out"));
    for (const char* name : {"out/1.ovl", "out/2.ovl", "out/3.ovl"}) {
        f.view.setNextSaveAnswer(f.path(name));
    }
    f.convert();

    EXPECT_EQ(f.listed(), (std::vector<std::string>{logs[2], logs[4]}));
    EXPECT_TRUE(f.selected().empty());
    // Each entry in list order.
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay),
              (std::vector<std::string>{"010715.ovl", "010716.ovl", "010718.ovl"}));
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    // The preview shows the log converted last, the target folder the folder written to, and
    // the list is painted once at the end.
    const auto preview = f.view.previewLines();
    ASSERT_EQ(preview.size(), 5U);
    EXPECT_EQ(preview[1], "HFDTE180701");
    EXPECT_EQ(f.view.targetFolder, f.path("out"));
    EXPECT_EQ(f.view.listSettled, 1);
    for (const char* name : {"out/1.ovl", "out/2.ovl", "out/3.ovl"}) {
        EXPECT_GT(std::filesystem::file_size(f.path(name)), OverlayTemplate::headerSize) << name;
    }
}

TEST(ConvertCommand, SaveDialogStartsInTheFolderTheTargetChooserShows) {
    // The pilot saves into one folder, opens another in the target folder chooser, and converts
    // the next log: its dialog starts in the folder opened, not in the one saved in last nor in
    // the process's current folder (which a system's dialog may remember otherwise).
    FormFixture f;
    const std::string first = f.write("logs/a.igc", testing::fixLog("HFDTE150701", {100, 120}));
    const std::string second = f.write("logs/b.igc", testing::fixLog("HFDTE160701", {100, 120}));
    const std::string third = f.write("logs/c.igc", testing::fixLog("HFDTE170701", {100, 120}));
    for (const char* folder : {"a", "b"}) {
        std::filesystem::create_directories(f.path(folder));
    }
    const auto openInChooser = [&f](const std::string& folder) {
        ASSERT_TRUE(f.form.targetFolder().moveTo(folder)); // as opening a row does
    };

    f.fillList({first}, {0});
    f.view.setNextSaveAnswer(f.path("a/010715.ovl"));
    f.convert(); // into the folder the template is in, moved to "a" in the dialog

    openInChooser(f.path("b"));
    (void)platform::setCurrentFolder(f.path("a")); // what a dialog may remember
    f.fillList({second}, {0});
    f.view.setNextSaveAnswer(f.path("b/010716.ovl"));
    f.convert();

    openInChooser(f.path("a"));
    (void)platform::setCurrentFolder(f.path("b"));
    f.fillList({third}, {0});
    f.view.setNextSaveAnswer(f.path("a/010717.ovl"));
    f.convert();

    EXPECT_EQ(f.view.saveFolders(),
              (std::vector<std::string>{platform::parentFolder(f.templatePath), f.path("b"),
                                        f.path("a")}));
    for (const char* written : {"a/010715.ovl", "b/010716.ovl", "a/010717.ovl"}) {
        EXPECT_GT(std::filesystem::file_size(f.path(written)), OverlayTemplate::headerSize)
            << written;
    }
    EXPECT_EQ(f.view.targetFolder, f.path("a"));
    EXPECT_EQ(f.view.unanswered, 0);
}

TEST(ConvertCommand, BatchTakesEverySelectedEntryWhateverBecomesOfIt) {
    // Converted, dropped, cancelled, unreadable and unwritable entries side by side: each selected
    // entry is handed over once, in list order; the failed and cancelled ones stay where they
    // were, unselected, for another try.
    FormFixture f;
    const std::vector<std::string> logs{
        f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})), // converted
        f.write("b.txt", "not a log"),                            // dropped
        f.path("gone.igc"),                                       // unreadable: stays
        f.write("c.igc", testing::fixLog("HFDTE160701", {1, 2})), // not selected
        f.write("d.igc", testing::fixLog("HFDTE170701", {1, 2})), // cancelled: stays
        f.write("e.igc", testing::fixLog("HFDTE180701", {1, 2})), // not written: stays
        f.write("f.igc", testing::fixLog("HFDTE190701", {1, 2})), // converted
    };
    f.fillList(logs, {0, 1, 2, 4, 5, 6});
    f.view.setNextSaveAnswer(f.path("a.ovl"));
    f.view.setNextSaveAnswer(std::nullopt);
    // A folder that is not there yet: no system lets the output be written into it.
    f.view.setNextSaveAnswer(f.path("later/e.ovl"));
    f.view.setNextSaveAnswer(f.path("f.ovl"));
    f.view.setNextOpenAnswer(f.templatePath);
    f.view.setNextQuestionAnswer(true);  // convert
    f.view.setNextQuestionAnswer(false); // after the cancel: go on with the rest
    f.form.convert();

    EXPECT_EQ(f.listed(), (std::vector<std::string>{logs[2], logs[3], logs[4], logs[5]}));
    EXPECT_TRUE(f.selected().empty());
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay),
              (std::vector<std::string>{"010715.ovl", "010717.ovl", "010718.ovl", "010719.ovl"}));
    const auto errors = f.view.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0], logs[2] + "\nDatei oder Ordner nicht gefunden");
    // The folder chosen for it cannot be entered: reported by the log's path, as a failed read.
    EXPECT_TRUE(errors[1].starts_with(logs[5])) << errors[1];
    EXPECT_TRUE(std::filesystem::exists(f.path("a.ovl")));
    EXPECT_TRUE(std::filesystem::exists(f.path("f.ovl")));
    EXPECT_EQ(
        f.view.texts(Kind::Information),
        std::vector<std::string>{"2 Overlays geschrieben, 2 übersprungen, 2 fehlgeschlagen."});
    EXPECT_EQ(f.view.unanswered, 0);

    // Once the way is clear, the failed entry goes through on the next try.
    std::filesystem::create_directory(f.path("later"));
    f.form.files().selectionChanged({{3, 3}});
    f.view.listSelected = {false, false, false, true};
    f.view.setNextSaveAnswer(f.path("later/e.ovl"));
    f.convert();
    EXPECT_EQ(f.listed(), (std::vector<std::string>{logs[2], logs[3], logs[4]}));
    EXPECT_GT(std::filesystem::file_size(f.path("later/e.ovl")), OverlayTemplate::headerSize);
}

TEST(ConvertCommand, ReachesEntriesBeyondSixteenBitPositions) {
    // Names that the extension test drops: each selected entry goes without a file being read.
    FormFixture f;
    constexpr std::size_t count = 70000;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < count; ++i) {
        entries.push_back(std::to_string(i) + ".txt");
    }
    const std::set<std::size_t> selected{3, 65535, 65536, 65537, 69999};
    f.fillList(entries, selected);
    f.convert();

    const auto left = f.listed();
    ASSERT_EQ(left.size(), count - selected.size());
    EXPECT_EQ(left[65533], "65534.txt");
    EXPECT_EQ(left[65534], "65538.txt");
    EXPECT_EQ(left.back(), "69998.txt");
}

} // namespace
} // namespace flugweg
