// A dZ typed but not yet committed (no Enter, the field not left) counts: "Konvertieren" and the
// track picture commit it first, by the rules of leaving the field, and convert nothing when that
// warns.
#include "form_fixture.h"
#include "support/converter_process.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

// Climbs of 30 m per fix: climbs at dZ 0 to 30, glides at dZ 50.
const std::string climbingLog = testing::fixLog("HFDTE150701", {100, 130, 160, 190, 220});

// The field's text as the user left it, never committed.
void type(FormFixture& f, const std::string& text) {
    f.type(f.form.dz(), text);
}

TEST(TypedSetting, ConvertCommitsItFirstAndWritesWhatTheConverterWrites) {
    FormFixture f;
    const std::string log = f.write("a.igc", climbingLog);
    f.fillList({log}, {0});
    type(f, "50");
    f.view.setNextSaveAnswer(f.path("window.ovl"));
    f.convert();

    EXPECT_EQ(f.form.dz().value(), 50.0F);
    EXPECT_EQ(f.view.settingTexts[SettingId::Dz], "    50");
    EXPECT_TRUE(f.view.texts(Kind::Problem).empty());
    std::filesystem::create_directories(f.path("cli"));
    const testing::ConverterRun run = testing::runConverter(
        {"--template", f.templatePath, "--dz", "50", "--output-dir", f.path("cli"), log},
        f.folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::readFile(f.path("window.ovl")), testing::readFile(run.outLines().at(0)));
    // At dZ 0 the same log is one climb: the two outputs differ, so the typed value counted.
    std::filesystem::create_directories(f.path("zero"));
    const testing::ConverterRun atZero = testing::runConverter(
        {"--template", f.templatePath, "--dz", "0", "--output-dir", f.path("zero"), log},
        f.folder.path());
    ASSERT_EQ(atZero.status, 0) << atZero.err;
    EXPECT_NE(testing::readFile(f.path("window.ovl")), testing::readFile(atZero.outLines().at(0)));
}

TEST(TypedSetting, DecimalCommaConvertsAsThePoint) {
    // 3 m per fix climbs at dZ 2,5 (shown and held as 3) and glides at 25, which the comma
    // dropped would give.
    FormFixture f;
    const std::string log = f.write("a.igc", testing::fixLog("HFDTE150701", {100, 103, 106, 109}));
    f.fillList({log}, {0});
    type(f, "2,5");
    f.view.setNextSaveAnswer(f.path("window.ovl"));
    f.convert();
    EXPECT_EQ(f.form.dz().value(), 3.0F); // as the field shows it
    EXPECT_EQ(f.view.settingTexts[SettingId::Dz], "     3");
    EXPECT_TRUE(f.view.texts(Kind::Problem).empty());

    const auto converted = [&](const char* dZ) {
        const std::string folder = f.path(std::string("cli-") + dZ);
        std::filesystem::create_directories(folder);
        const testing::ConverterRun run = testing::runConverter(
            {"--template", f.templatePath, "--dz", dZ, "--output-dir", folder, log},
            f.folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        return testing::readFile(run.outLines().at(0));
    };
    EXPECT_EQ(testing::readFile(f.path("window.ovl")), converted("3"));
    EXPECT_NE(testing::readFile(f.path("window.ovl")), converted("25"));
}

struct WarningCase {
    const char* typed;
    const char* warning;
    float valueAfter; // what the commit stores all the same
};

class TypedSettingWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(TypedSettingWarning, ConvertsNothing) {
    FormFixture f;
    f.commit(f.form.dz(), "10");
    const std::string log = f.write("a.igc", climbingLog);
    f.fillList({log}, {0});
    type(f, GetParam().typed);
    f.convert();

    EXPECT_EQ(f.view.texts(Kind::Problem), std::vector<std::string>{GetParam().warning});
    EXPECT_EQ(f.view.focusedAfterWarning, SettingId::Dz);
    EXPECT_EQ(f.form.dz().value(), GetParam().valueAfter);
    // Neither the template nor the question was asked; the entry waits, still selected.
    EXPECT_TRUE(f.view.texts(Kind::OpenTemplate).empty());
    EXPECT_TRUE(f.view.texts(Kind::Question).empty());
    EXPECT_EQ(f.selected(), std::vector<std::string>{log});
    EXPECT_FALSE(f.view.closed);

    // The next press, with the field now as the commit left it, converts.
    f.view.setNextSaveAnswer(f.path("a.ovl"));
    f.convert();
    EXPECT_EQ(f.view.texts(Kind::Problem).size(), 1U);
    EXPECT_TRUE(f.listed().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedSettingWarning,
                         ::testing::Values(WarningCase{"-3", "Positive Zahl eingeben!", 0.0F},
                                           WarningCase{"1.2.3", "Zahl eingeben!", 10.0F},
                                           WarningCase{"-", "Zahl eingeben!", 10.0F}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TypedSetting, UnchangedFieldIsNotCommittedAgain) {
    // The field shows what the last commit showed: nothing to commit, no second commit's
    // side effects.
    FormFixture f;
    f.commit(f.form.dz(), "2.5");
    EXPECT_EQ(f.form.dz().value(), 3.0F);
    const std::size_t shownBefore = f.view.settingHistory.size();
    f.fillList({f.write("a.igc", climbingLog)}, {0});
    f.view.setNextSaveAnswer(f.path("a.ovl"));
    f.convert();
    EXPECT_EQ(f.form.dz().value(), 3.0F);
    EXPECT_EQ(f.view.settingHistory.size(), shownBefore);
}

TEST(TypedSetting, TrackPictureTakesTheTypedValue) {
    FormFixture f;
    const std::string log = f.write("a.igc", climbingLog);
    f.fillList({log}, {0});
    type(f, "25");
    f.form.openTrackPicture();
    ASSERT_FALSE(f.view.trackCalls.empty());
    EXPECT_EQ(f.view.trackCalls.back().name, log);
    EXPECT_EQ(f.view.trackCalls.back().dZ, 25.0F);
    EXPECT_EQ(f.form.dz().value(), 25.0F);

    // With the picture open, a new selection takes a newly typed value as well.
    const std::string other = f.write("b.igc", climbingLog);
    f.fillList({log, other}, {1});
    type(f, "35");
    f.form.fileSelectionChangedByUser();
    EXPECT_EQ(f.view.trackCalls.back().name, other);
    EXPECT_EQ(f.view.trackCalls.back().dZ, 35.0F);
}

} // namespace
} // namespace flugweg
