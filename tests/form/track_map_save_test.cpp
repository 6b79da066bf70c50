// "Als KML speichern…" / "Als GPX speichern…" in the track window: what it shows, at its dZ, with
// the overlays' folder rule; the same bytes flugweg-convert writes for the log.
#include "form_fixture.h"
#include "support/converter_process.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

// A log with a date line pictured in the track window at dZ 2.
std::string showFlight(FormFixture& f) {
    const std::string log = f.write("logs/flight.igc", testing::walkFlyWalkLog());
    f.fillList({log}, {0});
    f.form.fileSelectionChangedByUser();
    f.form.openTrackPicture();
    f.commit(f.form.dz(), "2");
    return log;
}

TEST(TrackMapSave, SavesWhatTheWindowShowsWithTheOverlaysFolderRule) {
    FormFixture f;
    const std::string log = showFlight(f);
    std::filesystem::create_directories(f.path("maps"));
    const std::string startFolder = f.form.targetFolder().folder();

    f.view.setNextSaveAnswer(f.path("maps/mine.kml"));
    f.form.saveTrackMap(MapFormat::Kml);
    f.view.setNextSaveAnswer(f.path("maps/mine.gpx"));
    f.form.saveTrackMap(MapFormat::Gpx);
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    // Named like the overlay; the first dialog starts in the target folder, the second where the
    // first saved, which became the target folder.
    EXPECT_EQ(f.view.arguments(Kind::SaveMap),
              (std::vector<std::string>{"010715.kml", "010715.gpx"}));
    EXPECT_EQ(f.view.texts(Kind::SaveMap), (std::vector<std::string>{"KML", "GPX"}));
    std::vector<std::string> folders;
    for (const testing::Shown& dialog : f.view.shown) {
        if (dialog.kind == Kind::SaveMap) {
            folders.push_back(dialog.folder);
        }
    }
    EXPECT_EQ(folders, (std::vector<std::string>{startFolder, f.path("maps")}));
    EXPECT_EQ(f.form.targetFolder().folder(), f.path("maps"));

    // The bytes flugweg-convert writes for the log at the same dZ.
    std::filesystem::create_directories(f.path("cli"));
    const testing::ConverterRun run = testing::runConverter(
        {"--format", "kml,gpx", "--dz", "2", "--output-dir", f.path("cli"), log}, f.folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared whole, not printed: a difference would fill the screen.
    EXPECT_TRUE(testing::readFile(f.path("maps/mine.kml")) ==
                testing::readFile(f.path("cli/010715.kml")));
    EXPECT_TRUE(testing::readFile(f.path("maps/mine.gpx")) ==
                testing::readFile(f.path("cli/010715.gpx")));
    EXPECT_NE(testing::readFile(f.path("maps/mine.kml")).find("bei dZ 2 m"), std::string::npos);
}

TEST(TrackMapSave, CancelledOrNothingShownWritesNothing) {
    FormFixture f;
    f.form.saveTrackMap(MapFormat::Kml); // no track window yet
    EXPECT_TRUE(f.view.shown.empty());

    showFlight(f);
    const std::string folder = f.form.targetFolder().folder();
    f.form.saveTrackMap(MapFormat::Gpx); // the dialog is cancelled
    EXPECT_EQ(f.view.arguments(Kind::SaveMap).size(), 1U);
    EXPECT_EQ(f.form.targetFolder().folder(), folder);
    EXPECT_FALSE(std::filesystem::exists(f.path("010715.gpx")));

    f.form.trackWindowClosed();
    f.form.saveTrackMap(MapFormat::Kml);
    EXPECT_EQ(f.view.arguments(Kind::SaveMap).size(), 1U);
}

TEST(TrackMapSave, AFolderThatCannotBeEnteredIsReported) {
    FormFixture f;
    showFlight(f);
    const std::string target = f.path("missing/flight.kml");
    f.view.setNextSaveAnswer(target);
    f.form.saveTrackMap(MapFormat::Kml);
    EXPECT_EQ(f.view.texts(Kind::Error), std::vector<std::string>{target});
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
} // namespace flugweg
