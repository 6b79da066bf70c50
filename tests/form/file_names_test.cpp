// Any name the file system gives: a log whose name is no valid UTF-8 (Latin-1, as sticks written
// by Windows have them) is found, previewed, pictured and converted by its bytes.
#include "form_fixture.h"
#include "support/converter_process.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

TEST(FileNames, LatinOneNameIsFoundPreviewedAndConverted) {
    FormFixture f;
    // "Flüge/Müller.igc" in Latin-1: ü is the single byte 0xFC.
    const std::string folder = f.path("logs");
    const std::string log =
        f.write("logs/Fl\xFCge/M\xFCller.igc", testing::fixLog("", {100, 130, 120, 150}));
    f.form.tree().fill({{"logs", folder + "/", platform::DriveKind::Fixed}});
    f.form.tree().selectionChanged(f.form.tree().root().children.at(0).get());
    f.form.search("*.igc");
    ASSERT_EQ(f.listed(), std::vector<std::string>{log}); // the bytes, as the folder has them

    f.form.files().selectionChanged({{0, 0}});
    f.view.listSelected = {true};
    f.form.fileSelectionChangedByUser();
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    EXPECT_EQ(f.view.previewLines().at(0), "AXXX001 Flugweg test");
    f.form.openTrackPicture();
    ASSERT_EQ(f.view.trackCalls.size(), 1U);
    EXPECT_EQ(f.view.trackCalls[0].name, log);
    EXPECT_TRUE(f.view.trackCalls[0].text.empty());

    f.view.setNextSaveAnswer(f.path("logs/Fl\xFCge/M\xFCller.ovl"));
    f.convert();
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    // Without a date line the log's own name is proposed, bytes and all.
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay), std::vector<std::string>{"M\xFCller.ovl"});
    EXPECT_TRUE(f.listed().empty());

    // The same bytes, and the same name, as flugweg-convert gives the same log.
    std::filesystem::create_directories(f.path("cli"));
    const testing::ConverterRun run = testing::runConverter(
        {"--template", f.templatePath, "--output-dir", f.path("cli"), log}, f.folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.outLines(), std::vector<std::string>{f.path("cli/M\xFCller.ovl")});
    EXPECT_EQ(testing::readFile(f.path("logs/Fl\xFCge/M\xFCller.ovl")),
              testing::readFile(f.path("cli/M\xFCller.ovl")));
}

struct OwnNameCase {
    const char* log;
    const char* proposed;
};

// The name itself is the core's overlayName (tests/conversion/output_name_test.cpp), which
// flugweg-convert uses too; here the save dialog is offered it, without the log's folder.
TEST(FileNames, LogWithoutDateIsProposedItsOwnName) {
    const OwnNameCase cases[] = {
        {"flight.igc", "flight.ovl"},
        {".igc", ".ovl"},
    };
    for (const auto& [name, proposed] : cases) {
        FormFixture f;
        const std::string log = f.write(name, testing::fixLog("", {100, 130}));
        f.fillList({log}, {0});
        f.convert(); // the save dialog is cancelled
        EXPECT_EQ(f.view.arguments(Kind::SaveOverlay), std::vector<std::string>{proposed}) << name;
    }
}

} // namespace
} // namespace flugweg
