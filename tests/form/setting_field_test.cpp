// The two numeric setting fields: what they let through, how they commit and warn, and the spin
// steps.
#include "form_fixture.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using Kind = testing::Shown::Kind;

namespace {

const std::string numberWarning = "Zahl eingeben!";
const std::string positiveWarning = "Positive Zahl eingeben!";

SettingField& fieldOf(Form& form, SettingId id) {
    return id == SettingId::Dmin ? form.dmin() : form.dz();
}

// Types the keys one by one into an empty field as the key filter lets them through; the
// editing keys that get through are written as "^A", "^C" ...
std::string typed(SettingField& field, std::u32string_view keys) {
    std::string text;
    for (const char32_t key : keys) {
        if (field.keyPress(key)) {
            if (key == U'\b') {
                if (!text.empty()) {
                    text.pop_back();
                }
            } else if (key < 0x20) {
                text += '^';
                text += static_cast<char>('A' - 1 + key);
            } else {
                text += static_cast<char>(key);
            }
        }
    }
    return text;
}

TEST(SettingField, CreationCommitsBothFields) {
    FormFixture f;
    EXPECT_EQ(f.form.dmin().value(), 0.1F);
    EXPECT_EQ(f.form.dz().value(), 0.0F);
    EXPECT_EQ(f.view.settingTexts[SettingId::Dmin], " 0.100");
    EXPECT_EQ(f.view.settingTexts[SettingId::Dz], "     0");
    EXPECT_TRUE(f.view.shown.empty());
}

TEST(SettingField, KeyFilterLetsThroughTheCharactersOfANumber) {
    struct Case {
        std::u32string_view keys;
        const char* text;
    };
    const Case cases[] = {
        {U"12,5", "12,5"}, // the decimal comma
        {U"+7", "7"},
        {U"1e3E4", "134"},
        {U"a1 b2", "12"},
        {U"-1.5", "-1.5"},
        {U"0123456789", "0123456789"},
        {U"1.2.3", "1.2.3"},
        {U"12\b3", "13"},
        {U"\x01\x03\x16\x18\x1a"
         U"1",
         "^A^C^V^X^Z1"},           // select all, copy, paste, cut, undo arrive as characters
        {U"\x02\x07\x1b\t1", "1"}, // other control characters, Escape and Tab among them
        {U"\u00e41\u20ac", "1"},   // letters beyond ASCII
    };
    FormFixture f;
    for (const SettingId id : {SettingId::Dmin, SettingId::Dz}) {
        for (const Case& row : cases) {
            EXPECT_EQ(typed(fieldOf(f.form, id), row.keys), row.text) << row.text;
        }
    }
    EXPECT_TRUE(f.view.shown.empty());
    EXPECT_EQ(f.view.selectedAll, 0);
}

struct CommitCase {
    const char* label;
    SettingId id;
    std::string text;
    const char* shown;
    float stored;
    std::vector<std::string> warnings;
};

class Commit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(Commit, ShowsTheValueFormattedAndStoresWhatItShows) {
    const CommitCase& c = GetParam();
    FormFixture f;
    SettingField& field = fieldOf(f.form, c.id);
    f.commit(field, c.text);
    EXPECT_EQ(f.view.settingTexts[c.id], c.shown);
    EXPECT_EQ(field.value(), c.stored);
    EXPECT_EQ(f.view.texts(Kind::Problem), c.warnings);
    if (!c.warnings.empty()) {
        EXPECT_EQ(f.view.focusedAfterWarning, c.id);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Commit,
    ::testing::Values(
        CommitCase{"dZ25", SettingId::Dz, "25", "    25", 25.0F, {}},
        CommitCase{"dZ2_5Is3", SettingId::Dz, "2.5", "     3", 3.0F, {}},
        CommitCase{"dZ0_5Is1", SettingId::Dz, "0.5", "     1", 1.0F, {}},
        CommitCase{"dZMinus3Is0", SettingId::Dz, "-3", "     0", 0.0F, {positiveWarning}},
        CommitCase{"dZMinus0IsNoNegative", SettingId::Dz, "-0", "     0", 0.0F, {}},
        CommitCase{"dZ1_2_3KeepsPrevious", SettingId::Dz, "1.2.3", "     0", 0.0F, {numberWarning}},
        CommitCase{"dZEmptyKeepsPrevious", SettingId::Dz, "", "     0", 0.0F, {numberWarning}},
        CommitCase{"dZBlankAfterNumber", SettingId::Dz, "5 ", "     0", 0.0F, {numberWarning}},
        CommitCase{
            "dZBeyondFloat", SettingId::Dz, std::string(40, '9'), "     0", 0.0F, {numberWarning}},
        CommitCase{"DminLonePointIs0", SettingId::Dmin, ".", " 0.000", 0.0F, {}},
        CommitCase{"Dmin5DotIs5", SettingId::Dmin, "5.", " 5.000", 5.0F, {}},
        CommitCase{"DminPoint5", SettingId::Dmin, ".5", " 0.500", 0.5F, {}},
        CommitCase{"DminComma", SettingId::Dmin, "1,5", " 1.500", 1.5F, {}},
        CommitCase{"DminCommaAlone", SettingId::Dmin, ",", " 0.000", 0.0F, {}},
        CommitCase{"dZComma", SettingId::Dz, "2,5", "     3", 3.0F, {}},
        CommitCase{"dZ2_4Is2", SettingId::Dz, "2,4", "     2", 2.0F, {}},
        CommitCase{"dZCommaThenPoint", SettingId::Dz, "2,5.1", "     0", 0.0F, {numberWarning}},
        CommitCase{"dZTwoCommas", SettingId::Dz, "2,5,1", "     0", 0.0F, {numberWarning}},
        CommitCase{"dZNegativeComma", SettingId::Dz, "-0,5", "     0", 0.0F, {positiveWarning}},
        CommitCase{"DminLoneMinus", SettingId::Dmin, "-", " 0.100", 0.1F, {numberWarning}},
        CommitCase{"DminMinusPoint5Is0", SettingId::Dmin, "-.5", " 0.000", 0.0F, {positiveWarning}},
        CommitCase{"DminHalfAwayFromZero", SettingId::Dmin, "0.0625", " 0.063", 0.063F, {}},
        CommitCase{"DminFourDecimals", SettingId::Dmin, "0,1234", " 0.123", 0.123F, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SettingField, EnterCommitsAndSelectsTheText) {
    FormFixture f;
    f.type(f.form.dz(), "-3");
    EXPECT_FALSE(f.form.dz().keyPress(U'\r'));
    EXPECT_EQ(f.view.settingTexts[SettingId::Dz], "     0");
    EXPECT_EQ(f.view.texts(Kind::Problem), std::vector<std::string>{positiveWarning});
    EXPECT_EQ(f.view.selectedAll, 1);

    f.type(f.form.dmin(), "0.25");
    EXPECT_FALSE(f.form.dmin().keyPress(U'\r'));
    EXPECT_EQ(f.form.dmin().value(), 0.25F);
    EXPECT_EQ(f.view.settingTexts[SettingId::Dmin], " 0.250");
    EXPECT_EQ(f.view.selectedAll, 2);
}

TEST(SettingField, CommitsTheTextLastReportedWithAnEdit) {
    // The front end reports every change of the text; the window's own changes come back too.
    FormFixture f;
    f.type(f.form.dz(), "1");
    f.type(f.form.dz(), "15");
    f.form.dz().edited("150");
    EXPECT_FALSE(f.form.dz().keyPress(U'\r'));
    EXPECT_EQ(f.form.dz().value(), 150.0F);
    f.form.dz().edited("   150"); // the formatted text, reported back as a change
    EXPECT_TRUE(f.form.dz().commitIfEdited());
    EXPECT_EQ(f.view.settingHistory.back(), std::make_pair(SettingId::Dz, std::string("   150")));
    EXPECT_TRUE(f.view.shown.empty());

    // Corrected while the warning was open: the commit stores the corrected text.
    f.view.reaction = [&](const testing::Shown&) { f.form.dz().edited("7"); };
    f.type(f.form.dz(), "x");
    f.form.dz().commit();
    EXPECT_EQ(f.view.texts(Kind::Problem), std::vector<std::string>{numberWarning});
    EXPECT_EQ(f.form.dz().value(), 7.0F);
    EXPECT_EQ(f.view.settingTexts[SettingId::Dz], "     7");
}

TEST(SettingField, NoFieldCommitsWhileAWarningIsOpen) {
    // The box takes the focus from the field and the focus goes back to it: neither move, in
    // this field or the other one, is the user leaving a field.
    FormFixture f;
    f.type(f.form.dmin(), "-5");
    f.view.reaction = [&](const testing::Shown&) {
        EXPECT_TRUE(f.form.dmin().commit());
        EXPECT_TRUE(f.form.dz().commit());
    };
    f.type(f.form.dz(), "x");
    EXPECT_FALSE(f.form.dz().keyPress(U'\r'));
    EXPECT_EQ(f.view.texts(Kind::Problem), std::vector<std::string>{numberWarning});
    EXPECT_EQ(f.view.focusedAfterWarning, SettingId::Dz);
    EXPECT_EQ(f.form.dmin().value(), 0.1F);
    EXPECT_EQ(f.view.settingTexts[SettingId::Dmin], "-5");

    // Closed, the other field commits as ever.
    f.view.reaction = nullptr;
    EXPECT_FALSE(f.form.dmin().commit());
    EXPECT_EQ(f.view.texts(Kind::Problem).size(), 2U);
    EXPECT_EQ(f.view.settingTexts[SettingId::Dmin], " 0.000");
}

TEST(SettingField, WhatTheFieldShowsIsWhatItHolds) {
    // Enter and then leaving the field (Tab, a click elsewhere, "Suchen", "Konvertieren"): the
    // second commit reads back the shown text and must find the value the first one stored.
    for (const char* typedText : {"2,4", "2,5", "0,49", "7.5", "12"}) {
        SCOPED_TRACE(typedText);
        FormFixture f;
        f.type(f.form.dz(), typedText);
        EXPECT_FALSE(f.form.dz().keyPress(U'\r'));
        const float afterEnter = f.form.dz().value();
        const std::string shown = f.view.settingTexts[SettingId::Dz];
        EXPECT_EQ(std::stof(shown), afterEnter);
        f.form.dz().edited(shown); // the front end reports the shown text back
        EXPECT_TRUE(f.form.dz().commitIfEdited());
        f.form.dz().commit(); // left by Tab
        EXPECT_EQ(f.form.dz().value(), afterEnter);
        EXPECT_EQ(f.view.settingTexts[SettingId::Dz], shown);
        EXPECT_TRUE(f.view.shown.empty());
    }
}

TEST(SettingField, SpinUpShowsTwoDecimalsThenTheFormat) {
    FormFixture f;
    f.view.settingHistory.clear();
    f.form.dz().stepUp();
    EXPECT_EQ(f.view.settingHistory, (std::vector<std::pair<SettingId, std::string>>{
                                         {SettingId::Dz, "  5.00"}, {SettingId::Dz, "     5"}}));
    EXPECT_EQ(f.form.dz().value(), 5.0F);
    EXPECT_TRUE(f.view.shown.empty());
}

TEST(SettingField, SpinDownBelowZeroWarnsAndGivesZero) {
    FormFixture f;
    f.commit(f.form.dmin(), "0.050");
    f.view.settingHistory.clear();
    f.form.dmin().stepDown();
    ASSERT_FALSE(f.view.settingHistory.empty());
    EXPECT_EQ(f.view.settingHistory[0].second, " -0.05");
    EXPECT_EQ(f.view.texts(Kind::Problem), std::vector<std::string>{positiveWarning});
    EXPECT_EQ(f.view.settingTexts[SettingId::Dmin], " 0.000");
    EXPECT_EQ(f.form.dmin().value(), 0.0F);
}

TEST(SettingField, SpinStartsFromTheStoredValueNotTheTypedText) {
    FormFixture f;
    f.type(f.form.dmin(), "0.5"); // typed, not committed
    f.form.dmin().stepUp();
    EXPECT_EQ(f.view.settingTexts[SettingId::Dmin], " 0.200");
    EXPECT_EQ(f.form.dmin().value(), 0.2F);
}

struct SpinCase {
    const char* label;
    SettingId id;
    const char* start;
    bool up;
    const char* shown;
    float stored;
};

class SpinRounding : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinRounding, EveryStepRoundsToTwoDecimals) {
    const SpinCase& c = GetParam();
    FormFixture f;
    SettingField& field = fieldOf(f.form, c.id);
    f.commit(field, c.start);
    c.up ? field.stepUp() : field.stepDown();
    EXPECT_EQ(f.view.settingTexts[c.id], c.shown);
    EXPECT_EQ(field.value(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinRounding,
    ::testing::Values(
        // 0.025 + 0.1 is 0.125 as a float: two decimals make it 0.13 (a half goes up).
        SpinCase{"Dmin0_025Up", SettingId::Dmin, "0.025", true, " 0.130", 0.13F},
        SpinCase{"Dmin0_123Up", SettingId::Dmin, "0.123", true, " 0.220", 0.22F},
        SpinCase{"Dmin1_004Down", SettingId::Dmin, "1.004", false, " 0.900", 0.9F},
        // 2.5 is committed as the 3 it shows, and goes up to 8.
        SpinCase{"dZ2_5Up", SettingId::Dz, "2.5", true, "     8", 8.0F},
        SpinCase{"dZ0_004Up", SettingId::Dz, "0.004", true, "     5", 5.0F},
        SpinCase{"dZ0Down", SettingId::Dz, "0", false, "     0", 0.0F}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace flugweg
