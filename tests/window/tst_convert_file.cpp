// One entry after another: the proposed name, the extension test, a cancelled save dialog, and
// every way a file can fail without ending the batch or leaving a damaged output.
#include "convert_fixture.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::ShownDialog::Kind;

namespace {

// Set in the copy of this program that the read-only case runs as an unprivileged user.
constexpr const char* unprivilegedRun = "FLUGWEG_TEST_UNPRIVILEGED";

std::vector<std::string> proposedNames(const testing::ScriptedDialogs& dialogs) {
    std::vector<std::string> names;
    for (const auto& shown : dialogs.shown()) {
        if (shown.kind == Kind::SaveOverlay) {
            names.push_back(shown.argument);
        }
    }
    return names;
}

// The names in a folder, the temporary files of a write included.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace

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
    void refusedFolderChange();
    void outputThatCannotReplaceTarget();
    void readOnlyTargetFolder();

private:
    std::unique_ptr<testing::ConvertFixture> fixture_;
};

void TestConvertFile::init() {
    fixture_ = std::make_unique<testing::ConvertFixture>();
}

void TestConvertFile::cleanup() {
    fixture_.reset();
}

void TestConvertFile::proposedName_data() {
    QTest::addColumn<QString>("dateLines");
    QTest::addColumn<QString>("name");
    QTest::newRow("older form") << "HFDTE150701" << "010715.ovl";
    QTest::newRow("later form") << "HFDTEDATE:150701,01" << "010715.ovl";
    QTest::newRow("no date line") << "" << ".ovl";
    QTest::newRow("short date line") << "HFDTE1507" << "0715.ovl";
    QTest::newRow("first date line counts") << "HFDTE150701\r\nHFDTE220899" << "010715.ovl";
    QTest::newRow("lower case is no date") << "hfdte150701" << ".ovl";
}

void TestConvertFile::proposedName() {
    QFETCH(QString, dateLines);
    QFETCH(QString, name);
    auto& f = *fixture_;
    f.fillList({f.write("a.igc", testing::fixLog(dateLines.toStdString(), {100, 120}))}, {0});
    f.convert();
    QCOMPARE(proposedNames(f.dialogs), std::vector<std::string>{name.toStdString()});
}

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
    QTest::newRow("dot only in folder") << "d.igc/x" << false;
}

void TestConvertFile::extensionTest() {
    QFETCH(QString, name);
    QFETCH(bool, converted);
    auto& f = *fixture_;
    const std::string log = f.write(name.toStdString(), testing::fixLog("HFDTE150701", {100, 120}));
    const std::string other = f.write("other.igc", testing::fixLog("HFDTE160701", {100, 120}));
    f.fillList({log, other}, {0, 1});
    f.dialogs.setNextSaveAnswer(f.path("first.ovl"));
    f.dialogs.setNextSaveAnswer(f.path("second.ovl"));
    f.convert();

    // Dropped without a word, or converted; gone from the list either way, and the batch goes on.
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.dialogs.texts(Kind::Error).size(), std::size_t(0));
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
    QVERIFY(std::filesystem::file_size(f.path("out.ovl")) > OverlayTemplate::headerSize);
}

void TestConvertFile::cancelledSaveDialog() {
    auto& f = *fixture_;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2, 3})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {4, 5}))};
    f.fillList(logs, {0, 1});
    f.dialogs.setNextSaveAnswer(std::nullopt);
    f.convert();

    // Gone from the list, shown in the preview, nothing written; the next entry follows and is
    // cancelled too (no answer queued).
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(proposedNames(f.dialogs), (std::vector<std::string>{"010715.ovl", "010716.ovl"}));
    QCOMPARE(f.previewLine(1), QStringLiteral("HFDTE160701"));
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
    if (makeFolder) {
        std::filesystem::create_directories(bad);
    }
    const std::vector<std::string> logs{
        f.write("u.igc", testing::fixLog("HFDTE140701", {1, 2})),
        f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})), bad,
        f.write("c.igc", testing::fixLog("HFDTE170701", {1, 2, 3}))};
    f.fillList(logs, {1, 2, 3});
    f.dialogs.setNextSaveAnswer(f.path("a.ovl"));
    f.dialogs.setNextSaveAnswer(f.path("c.ovl"));

    // While the message is up the preview still shows the log before.
    QString previewAtMessage;
    QStringList listAtMessage;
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
    QCOMPARE(listAtMessage, (QStringList{QString::fromStdString(logs[0]), badText,
                                         QString::fromStdString(logs[3])}));
    QCOMPARE(f.listed(), (QStringList{QString::fromStdString(logs[0]), badText}));
    QVERIFY(f.selected().isEmpty());
    QCOMPARE(proposedNames(f.dialogs), (std::vector<std::string>{"010715.ovl", "010717.ovl"}));
    QVERIFY(std::filesystem::exists(f.path("a.ovl")));
    QVERIFY(std::filesystem::exists(f.path("c.ovl")));
    QCOMPARE(f.preview->model()->rowCount(), 5);
}

void TestConvertFile::refusedFolderChange() {
    // A target in a folder that does not exist: the folder cannot be entered.
    auto& f = *fixture_;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    f.fillList(logs, {0, 1});
    const std::string missing = f.path("no/such/folder/a.ovl");
    f.dialogs.setNextSaveAnswer(missing);
    f.dialogs.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();

    QCOMPARE(f.dialogs.texts(Kind::Error), std::vector<QString>{QString::fromStdString(logs[0])});
    QVERIFY(!std::filesystem::exists(f.path("no")));
    QVERIFY(f.listed().isEmpty());
    QVERIFY(std::filesystem::exists(f.path("b.ovl")));
}

void TestConvertFile::outputThatCannotReplaceTarget() {
    // The chosen name is taken by a folder with files in it: the finished output cannot be put in
    // its place, whoever runs the test.
    auto& f = *fixture_;
    const std::string target = f.path("out/taken.ovl");
    f.write("out/taken.ovl/inside", "kept");
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    f.fillList(logs, {0, 1});
    f.dialogs.setNextSaveAnswer(target);
    f.dialogs.setNextSaveAnswer(f.path("out/b.ovl"));
    f.convert();

    const auto errors = f.dialogs.texts(Kind::Error);
    QCOMPARE(errors.size(), std::size_t(1));
    QVERIFY2(errors[0].startsWith(QString::fromStdString(target) + u'\n'), qPrintable(errors[0]));
    QVERIFY(errors[0].size() > static_cast<qsizetype>(target.size()) + 1);
    QCOMPARE(testing::readFile(f.path("out/taken.ovl/inside")), std::string("kept"));
    QCOMPARE(namesIn(f.path("out")), (std::set<std::string>{"taken.ovl", "b.ovl"}));
    QVERIFY(f.listed().isEmpty());
}

void TestConvertFile::readOnlyTargetFolder() {
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(unprivilegedRun)) {
        // Root writes anywhere, so this case runs again as user 65534 from a copy of this program
        // that user may run.
        const testing::TempFolder copyFolder;
        const std::string program = copyFolder / "tst_convert_file";
        std::filesystem::copy_file(QCoreApplication::applicationFilePath().toStdString(), program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
        QProcess child;
        child.setWorkingDirectory(QString::fromStdString(copyFolder.path().string()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(unprivilegedRun), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(copyFolder.path().string()));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), QString::fromStdString(program),
                     QStringLiteral("readOnlyTargetFolder")});
        if (!child.waitForStarted()) {
            QSKIP("setpriv is not available, and root ignores the folder's permissions");
        }
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        QVERIFY2(output.contains("PASS   : TestConvertFile::readOnlyTargetFolder()"),
                 output.constData());
        return;
    }

    auto& f = *fixture_;
    const std::string folder = f.path("locked");
    const std::string older = f.write("locked/010715.ovl", "an older overlay");
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    QVERIFY2(access(folder.c_str(), W_OK) != 0, "the folder must not be writable for this test");
    f.fillList(logs, {0, 1});
    f.dialogs.setNextSaveAnswer(older); // replacing it was confirmed in the dialog
    f.dialogs.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    const auto errors = f.dialogs.texts(Kind::Error);
    QCOMPARE(errors.size(), std::size_t(1));
    QVERIFY2(errors[0].startsWith(QString::fromStdString(older) + u'\n'), qPrintable(errors[0]));
    QVERIFY(errors[0].size() > static_cast<qsizetype>(older.size()) + 1);
    QCOMPARE(namesIn(folder), std::set<std::string>{"010715.ovl"});
    QCOMPARE(testing::readFile(older), std::string("an older overlay"));
    QVERIFY(std::filesystem::exists(f.path("b.ovl")));
    QVERIFY(f.listed().isEmpty());
}

QTEST_MAIN(TestConvertFile)
#include "tst_convert_file.moc"
