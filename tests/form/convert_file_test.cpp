// One entry after another: the proposed name, the extension test, the log opened as listed, a
// cancelled save dialog and a log that cannot be read.
#include "form_fixture.h"
#include "platform/paths.h"
#include "support/converter_process.h"

#include <gtest/gtest.h>

namespace flugweg {
using testing::FormFixture;
using testing::namesIn;
using Kind = testing::Shown::Kind;

namespace {

// One date form and the name it must lead to. `dateLines` is put into the log as it stands and may
// hold several lines, or be empty for a log without a date line; `label` becomes the last part of
// the test's name.
struct NameCase {
    const char* label;
    const char* dateLines;
    const char* name;
};

class ProposedName : public ::testing::TestWithParam<NameCase> {};

// The name is read from what the save dialog was opened with, so no save answer is queued and
// nothing depends on what is written. The date's pairs of digits come in reverse order: 150701
// gives 010715. With only 1507 there, the two pairs present are turned round to 0715.
TEST_P(ProposedName, ComesFromTheFirstDateLine) {
    FormFixture f;
    f.fillList({f.write("a.igc", testing::fixLog(GetParam().dateLines, {100, 120}))}, {0});
    f.convert();
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay), std::vector<std::string>{GetParam().name});
}

// The second date line of "firstDateLineCounts" would give 990822, so a search that took the last
// one would show. The labels serve as test names, which googletest wants unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProposedName,
    ::testing::Values(NameCase{"olderForm", "HFDTE150701", "010715.ovl"},
                      NameCase{"laterForm", "HFDTEDATE:150701,01", "010715.ovl"},
                      NameCase{"noDateLineGivesTheLogsName", "", "a.ovl"},
                      NameCase{"shortDateLine", "HFDTE1507", "0715.ovl"},
                      NameCase{"firstDateLineCounts", "HFDTE150701\r\nHFDTE220899", "010715.ovl"},
                      NameCase{"lowerCaseIsNoDate", "hfdte150701", "a.ovl"}),
    [](const auto& info) { return std::string(info.param.label); });

// `converted` false means that the entry is dropped because of its name: its content is the same
// well-formed log in every case.
struct ExtensionCase {
    const char* label;
    const char* name;
    bool converted;
};

class ExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

// The entry under test stands first and a plain .igc log second, so the second one shows that the
// batch goes on after a drop.
TEST_P(ExtensionTest, ConvertsOrDropsWithoutAWord) {
    FormFixture f;
    const std::string log = f.write(GetParam().name, testing::fixLog("HFDTE150701", {100, 120}));
    const std::string other = f.write("other.igc", testing::fixLog("HFDTE160701", {100, 120}));
    f.fillList({log, other}, {0, 1});
    // Answers are used up in the order of the dialogs. A dropped entry opens none, so "first.ovl"
    // then goes to other.igc and "second.ovl" is never written; that is why the existence of
    // second.ovl below equals `converted`.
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

// What follows the last dot of the file name has to be a beginning of "igc" in either case: "ig",
// "I" and even nothing after the dot pass, while "igcx" is too long. Without a dot the entry is
// dropped, and a dot in the folder's name does not count.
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
    // More than the header means that fixes were found, as a log without any gives the header
    // alone. `file_size` throws if the file is missing, which fails the test too.
    EXPECT_GT(std::filesystem::file_size(f.path("out.ovl")), OverlayTemplate::headerSize);
}

TEST(ConvertFile, CancelledSaveDialogKeepsTheEntryUnselected) {
    FormFixture f;
    const std::string a = f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2, 3}));
    f.fillList({a}, {0});
    f.view.setNextSaveAnswer(std::nullopt);
    f.convert();

    // Listed for another try, shown in the preview, nothing written; the last log of the batch
    // asks nothing about stopping.
    EXPECT_EQ(f.listed(), std::vector<std::string>{a});
    EXPECT_TRUE(f.selected().empty());
    EXPECT_EQ(f.view.previewLines().at(1), "HFDTE150701");
    // The log and the template alone: a cancelled dialog must not leave an empty or half-written
    // overlay behind.
    EXPECT_EQ(namesIn(f.folder.path().string()),
              (std::vector<std::string>{"a.igc", "template.ovl"}));
    EXPECT_TRUE(f.view.texts(Kind::Error).empty());
    // The one question is that at the start of the batch.
    EXPECT_EQ(f.view.texts(Kind::Question).size(), 1U);
    EXPECT_EQ(
        f.view.texts(Kind::Information),
        std::vector<std::string>{"0 Overlays geschrieben, 1 übersprungen, 0 fehlgeschlagen."});
    EXPECT_EQ(f.view.unanswered, 0);
}

// What is left after the same cancelled dialog, for each answer. `written` holds the names in the
// output folder, and `listed` and `selected` are in list order.
struct StopCase {
    const char* label;
    bool stop; // the answer to "Konvertierung abbrechen?"
    std::vector<std::string> written;
    std::vector<std::string> listed;   // by file name
    std::vector<std::string> selected; // by file name
    const char* closingLine;
};

class CancelInABatch : public ::testing::TestWithParam<StopCase> {};

TEST_P(CancelInABatch, StopsOrSkipsOnlyThisLog) {
    // Four logs, all selected but "c"; the save dialog of "b" is cancelled.
    const StopCase& c = GetParam();
    FormFixture f;
    std::vector<std::string> logs;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        logs.push_back(f.write(std::string(name) + ".igc", testing::fixLog("", {100, 120})));
    }
    f.fillList(logs, {0, 1, 3, 4});
    f.view.setNextSaveAnswer(f.path("out/a.ovl"));
    f.view.setNextSaveAnswer(std::nullopt);
    f.view.setNextSaveAnswer(f.path("out/d.ovl"));
    f.view.setNextSaveAnswer(f.path("out/e.ovl"));
    // The folder has to be there before the batch runs, as an overlay cannot be written into a
    // missing one.
    std::filesystem::create_directories(f.path("out"));
    f.view.setNextOpenAnswer(f.templatePath);
    f.view.setNextQuestionAnswer(true); // "Alle markierten Dateien konvertieren?"
    // Taken by the question that follows the cancelled dialog of "b". Two answers are needed here,
    // so they are queued by hand and the form is called directly.
    f.view.setNextQuestionAnswer(c.stop);
    f.form.convert();

    // The 2 remaining files are "d" and "e": "b" has had its turn, and "c" was never selected and
    // is not counted.
    EXPECT_EQ(f.view.texts(Kind::Question),
              (std::vector<std::string>{
                  "Alle markierten Dateien konvertieren?",
                  "Konvertierung abbrechen? Die restlichen 2 Dateien bleiben markiert."}));
    EXPECT_EQ(namesIn(f.path("out")), c.written);
    const auto names = [](const std::vector<std::string>& paths) {
        std::vector<std::string> result;
        for (const std::string& path : paths) {
            result.emplace_back(platform::fileNameOf(path));
        }
        return result;
    };
    EXPECT_EQ(names(f.listed()), c.listed);
    // After a stop "d" and "e" keep their selection, so that the next press takes them up again,
    // while "b" has lost its own. They appear in none of the closing line's three counts.
    EXPECT_EQ(names(f.selected()), c.selected);
    EXPECT_EQ(f.view.texts(Kind::Information), std::vector<std::string>{c.closingLine});
    // After a stop the answers meant for "d" and "e" are left over; `unanswered` stays 0 all the
    // same.
    EXPECT_EQ(f.view.unanswered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CancelInABatch,
    ::testing::Values(
        StopCase{"yesStops",
                 true,
                 {"a.ovl"},
                 {"b.igc", "c.igc", "d.igc", "e.igc"},
                 {"d.igc", "e.igc"},
                 "Abgebrochen: 1 Overlay geschrieben, 1 übersprungen, 0 fehlgeschlagen."},
        StopCase{"noSkipsOnlyThisLog",
                 false,
                 {"a.ovl", "d.ovl", "e.ovl"},
                 {"b.igc", "c.igc"},
                 {},
                 "3 Overlays geschrieben, 1 übersprungen, 0 fehlgeschlagen."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ConvertFile, SecondFlightOfADayIsProposedTheNextFreeName) {
    // The dialog's folder (the template's) holds the day's first two overlays already: the
    // third is proposed "-3", and the next log of the batch, of the same day, "-4" once "-3" is
    // written there.
    FormFixture f;
    f.write("010715.ovl", "first");
    f.write("010715-2.ovl", "second");
    const std::string log = testing::fixLog("HFDTE150701", {100, 120});
    f.fillList({f.write("logs/a.igc", log), f.write("logs/b.igc", log)}, {0, 1});
    // The answer has to be the proposed name itself: only when "-3" really exists in the folder
    // does the second log move on to "-4".
    f.view.setNextSaveAnswer(f.path("010715-3.ovl"));
    f.view.setNextSaveAnswer(f.path("010715-4.ovl"));
    f.convert();
    EXPECT_EQ(f.view.saveFolders(),
              std::vector<std::string>(2, platform::parentFolder(f.templatePath)));
    EXPECT_EQ(f.view.arguments(Kind::SaveOverlay),
              (std::vector<std::string>{"010715-3.ovl", "010715-4.ovl"}));
    EXPECT_EQ(testing::readFile(f.path("010715.ovl")), "first");
    EXPECT_EQ(testing::readFile(f.path("010715-2.ovl")), "second");
}

TEST(ConvertFile, NameWithoutExtensionGetsOvl) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // Only a name without an extension is added to. One that has an extension keeps it, whatever
    // it is and in the case it was typed.
    for (const Case& c : {Case{"ohne-endung", "ohne-endung.ovl"}, Case{"flug.OVL", "flug.OVL"},
                          Case{"flug.v2", "flug.v2"}}) {
        // A new fixture for each case, so that the folder holds this case's file alone and the
        // comparison also rules out a second file under the name as typed.
        FormFixture f;
        f.fillList({f.write("a.igc", testing::fixLog("HFDTE150701", {100, 120}))}, {0});
        f.view.setNextSaveAnswer(f.path(std::string("out/") + c.chosen));
        std::filesystem::create_directories(f.path("out"));
        f.convert();
        EXPECT_EQ(namesIn(f.path("out")), std::vector<std::string>{c.written}) << c.chosen;
    }
}

TEST(ConvertFile, ClosingLineNamesTheLogsWithoutFixes) {
    // A picture renamed .igc, an empty log and a text file: written as the header alone (files
    // and the byte tests rely on that), and named; a log that cannot be read counts as failed.
    FormFixture f;
    std::filesystem::create_directories(f.path("out"));
    // The picture's bytes are given with their length because they contain zeros, at which a
    // string made from the bare literal would end.
    const std::vector<std::string> logs{
        f.write("flug.igc", testing::fixLog("HFDTE150701", {100, 120})),
        f.write("bild.igc", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
        f.write("leer.igc", ""), f.write("notiz.igc", "Flug am Sonntag\r\n"),
        f.write("weg.igc", "")};
    // Removed before the batch, so its path is listed with no file behind it. It opens no save
    // dialog, hence four answers for five logs.
    std::filesystem::remove(logs[4]);
    f.fillList(logs, {0, 1, 2, 3, 4});
    for (const char* name : {"1.ovl", "2.ovl", "3.ovl", "4.ovl"}) {
        f.view.setNextSaveAnswer(f.path(std::string("out/") + name));
    }
    f.convert();
    // The 3 without fixes are part of the 4 written, not a count beside it.
    EXPECT_EQ(f.view.texts(Kind::Information),
              std::vector<std::string>{"4 Overlays geschrieben (3 ohne Fixes: bild.igc, leer.igc, "
                                       "notiz.igc), 0 übersprungen, 1 fehlgeschlagen."});
    EXPECT_GT(std::filesystem::file_size(f.path("out/1.ovl")), OverlayTemplate::headerSize);
    for (const char* name : {"out/2.ovl", "out/3.ovl", "out/4.ovl"}) {
        EXPECT_EQ(std::filesystem::file_size(f.path(name)), OverlayTemplate::headerSize) << name;
    }
}

// `reason` is the second line of the message, below the path; `makeFolder` puts a folder where the
// log should be, otherwise nothing is there.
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
    // Two answers for three selected entries: reading fails before a save dialog opens, so the
    // second answer goes to c.igc.
    f.view.setNextSaveAnswer(f.path("a.ovl"));
    f.view.setNextSaveAnswer(f.path("c.ovl"));

    // While the message is up the preview still shows the log before.
    std::string previewAtMessage;
    std::vector<std::string> listAtMessage;
    // Runs while the message is shown, which makes the state in the middle of the batch visible.
    f.view.reaction = [&](const testing::Shown& shown) {
        if (shown.kind == Kind::Error) {
            previewAtMessage = f.view.previewLines().at(1);
            listAtMessage = f.listed();
        }
    };
    f.convert();

    EXPECT_EQ(f.view.texts(Kind::Error), std::vector<std::string>{bad + '\n' + reason});
    EXPECT_EQ(previewAtMessage, "HFDTE150701");
    // a.igc is gone already and c.igc still waits: entries leave the list one by one, not together
    // at the end.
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
