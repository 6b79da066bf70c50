// One entry after another: the proposed name, the extension test, the log opened as listed, a
// cancelled save dialog and a log that cannot be read.
#include "convert_fixture.h"

#include <QTest>
#include <filesystem>
#include <memory>

using namespace flugweg;
using Kind = flugweg::testing::ShownDialog::Kind;
using flugweg::testing::namesIn;

namespace {

// Keeps the arguments of the save dialogs in the order they were shown. A dialog that was
// cancelled still counts, and a log dropped before its dialog leaves no name, so the result also
// tells how many entries got that far.
std::vector<std::string> proposedNames(const testing::ScriptedDialogs& dialogs) {
    std::vector<std::string> names;
    for (const auto& shown : dialogs.shown()) {
        if (shown.kind == Kind::SaveOverlay) {
            names.push_back(shown.argument);
        }
    }
    return names;
}

} // namespace

// Test functions with a _data partner run once per row, and the fixture is renewed for each row,
// so list contents, queued answers and recorded dialogs never pass from one case to the next.
class TestConvertFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void proposedName_data();
    void proposedName();
    void extensionTest_data();
    void extensionTest();
    void openedByPathAsListed();
    void cancelledSaveDialog();
    void unreadableLogStaysListed_data();
    void unreadableLogStaysListed();

private:
    std::unique_ptr<testing::ConvertFixture> fixture_;
};

void TestConvertFile::init() {
    fixture_ = std::make_unique<testing::ConvertFixture>();
}

// Runs after a failed check as well, so the next init() starts with no fixture left over.
void TestConvertFile::cleanup() {
    fixture_.reset();
}

// The six digits are day, month, year and the name turns them round: 150701 gives 01, 07, 15 and
// so 010715.ovl. Missing digits simply leave their part out: 1507 has no year and gives 0715.ovl,
// and without a date line only the extension remains.
void TestConvertFile::proposedName_data() {
    QTest::addColumn<QString>("dateLines");
    QTest::addColumn<QString>("name");
    QTest::newRow("older form") << "HFDTE150701"
                                << "010715.ovl";
    QTest::newRow("later form") << "HFDTEDATE:150701,01"
                                << "010715.ovl";
    QTest::newRow("no date line") << ""
                                  << ".ovl";
    QTest::newRow("short date line") << "HFDTE1507"
                                     << "0715.ovl";
    // Taking the second line instead would give 990822.ovl.
    QTest::newRow("first date line counts") << "HFDTE150701\r\nHFDTE220899"
                                            << "010715.ovl";
    QTest::newRow("lower case is no date") << "hfdte150701"
                                           << ".ovl";
}

void TestConvertFile::proposedName() {
    QFETCH(QString, dateLines);
    QFETCH(QString, name);
    auto& f = *fixture_;
    // No save answer is queued, so the dialog is cancelled. That is enough here, as the proposed
    // name is recorded when the dialog is shown.
    f.fillList({f.write("a.igc", testing::fixLog(dateLines.toStdString(), {100, 120}))}, {0});
    f.convert();
    QCOMPARE(proposedNames(f.dialogs), std::vector<std::string>{name.toStdString()});
}

// An extension passes when it is a beginning of ".igc" in either case, down to the dot alone. A
// longer one such as ".igcx" fails, and so does a name without a dot.
void TestConvertFile::extensionTest_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("converted");
    QTest::newRow(".igc") << "x.igc" << true;
    QTest::newRow(".IGC") << "Flug1.IGC" << true;
    QTest::newRow(".ig") << "x.ig" << true;
    QTest::newRow(".I") << "x.I" << true;
    QTest::newRow("lone dot") << "x." << true;
    QTest::newRow(".txt") << "x.txt" << false;
    QTest::newRow(".igcx") << "x.igcx" << false;
    QTest::newRow("no extension") << "x" << false;
    // The dot belongs to the folder, so the file itself has no extension.
    QTest::newRow("dot only in folder") << "d.igc/x" << false;
}

void TestConvertFile::extensionTest() {
    QFETCH(QString, name);
    QFETCH(bool, converted);
    auto& f = *fixture_;
    const std::string log = f.write(name.toStdString(), testing::fixLog("HFDTE150701", {100, 120}));
    // This log is accepted in every row. Its name, 010716.ovl, shows that the batch went on after
    // the tested entry.
    const std::string other = f.write("other.igc", testing::fixLog("HFDTE160701", {100, 120}));
    f.fillList({log, other}, {0, 1});
    // Answers are used up in order. If the tested log is dropped, other.igc takes first.ovl and
    // second.ovl is never written, which is what the last check relies on.
    f.dialogs.setNextSaveAnswer(f.path("first.ovl"));
    f.dialogs.setNextSaveAnswer(f.path("second.ovl"));
    f.convert();

    // Dropped without a word, or converted; gone from the list either way, and the batch goes on.
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(proposedNames(f.dialogs),
             (converted ? std::vector<std::string>{"010715.ovl", "010716.ovl"}
                        : std::vector<std::string>{"010716.ovl"}));
    QCOMPARE(std::filesystem::exists(f.path("second.ovl")), converted);
}

void TestConvertFile::openedByPathAsListed() {
    // Capitals and non-ASCII letters in the path: on a file system that tells case apart only
    // the listed form finds the log.
    auto& f = *fixture_;
    const std::string log = f.write("Flüge/ÄRGER.IGC", testing::fixLog("HFDTE150701", {100, 120}));
    f.fillList({log}, {0});
    f.dialogs.setNextSaveAnswer(f.path("out.ovl"));
    f.convert();
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));
    // A file of just the header would mean that no segment was found. The 20 m climb between the
    // two fixes has to add at least one.
    QVERIFY(std::filesystem::file_size(f.path("out.ovl")) > OverlayTemplate::headerSize);
}

void TestConvertFile::cancelledSaveDialog() {
    auto& f = *fixture_;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2, 3})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {4, 5}))};
    f.fillList(logs, {0, 1});
    // An empty optional stands for Cancel. It answers the first dialog only, and the second finds
    // the queue empty.
    f.dialogs.setNextSaveAnswer(std::nullopt);
    f.convert();

    // Gone from the list, shown in the preview, nothing written; the next entry follows and is
    // cancelled too (no answer queued).
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(proposedNames(f.dialogs), (std::vector<std::string>{"010715.ovl", "010716.ovl"}));
    // The date line of b.igc shows that the second log was loaded before its dialog was cancelled.
    QCOMPARE(f.previewLine(1), QStringLiteral("HFDTE160701"));
    // Comparing the whole folder also catches a temporary or partly written file under another
    // name.
    QCOMPARE(namesIn(f.folder.path().string()),
             (std::set<std::string>{"a.igc", "b.igc", "template.ovl"}));
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));
}

void TestConvertFile::unreadableLogStaysListed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("missing") << "gone.igc" << false;
    QTest::newRow("missing, capitals") << "Flüge/ÄRGER.IGC" << false;
    QTest::newRow("a folder") << "folder.igc" << true;
}

void TestConvertFile::unreadableLogStaysListed() {
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    auto& f = *fixture_;
    const std::string bad = f.path(name.toStdString());
    // A folder with a log's name exists and passes the extension test, yet cannot be read as a
    // file. The other rows leave the path absent.
    if (makeFolder) {
        std::filesystem::create_directories(bad);
    }
    const std::vector<std::string> logs{
        f.write("u.igc", testing::fixLog("HFDTE140701", {1, 2})),
        f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})), bad,
        f.write("c.igc", testing::fixLog("HFDTE170701", {1, 2, 3}))};
    // Row 0 is not selected and must stay untouched. The unreadable entry sits between two good
    // logs, so the checks cover what happens before and after it.
    f.fillList(logs, {1, 2, 3});
    // Two answers serve three selected entries, because the unreadable log must fail before any
    // save dialog. If it asked for a name, it would use up the answer meant for c.igc.
    f.dialogs.setNextSaveAnswer(f.path("a.ovl"));
    f.dialogs.setNextSaveAnswer(f.path("c.ovl"));

    // While the message is up the preview still shows the log before.
    QString previewAtMessage;
    QStringList listAtMessage;
    // The state has to be caught while the message is up, since by the time convert() returns
    // c.igc has replaced the preview and left the list.
    f.dialogs.setReaction([&](const testing::ShownDialog& shown) {
        if (shown.kind == Kind::Error) {
            previewAtMessage = f.previewLine(1);
            listAtMessage = f.listed();
        }
    });
    f.convert();

    const QString badText = QString::fromStdString(bad);
    QCOMPARE(f.dialogs.texts(Kind::Error), std::vector<QString>{badText});
    QCOMPARE(previewAtMessage, QStringLiteral("HFDTE150701"));
    // At this moment a.igc is already gone and c.igc still waits, so entries leave the list one by
    // one and not at the end of the batch.
    QCOMPARE(listAtMessage, (QStringList{QString::fromStdString(logs[0]), badText,
                                         QString::fromStdString(logs[3])}));
    QCOMPARE(f.listed(), (QStringList{QString::fromStdString(logs[0]), badText}));
    // The failed entry stays listed but loses its selection.
    QVERIFY(f.selected().isEmpty());
    QCOMPARE(proposedNames(f.dialogs), (std::vector<std::string>{"010715.ovl", "010717.ovl"}));
    QVERIFY(std::filesystem::exists(f.path("a.ovl")));
    QVERIFY(std::filesystem::exists(f.path("c.ovl")));
    // The row count tells c.igc with its three fixes from a.igc with two, so the preview has moved
    // on to the log after the failed one.
    QCOMPARE(f.preview->model()->rowCount(), 5);
}

QTEST_MAIN(TestConvertFile)
#include "tst_convert_file.moc"
