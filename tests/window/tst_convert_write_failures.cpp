// Outputs that cannot be written: a target folder that cannot be entered, a target that cannot
// be replaced and a read-only folder. Each is reported, leaves nothing partial behind and lets
// the batch go on.
#include "convert_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace flugweg;
using Kind = flugweg::testing::ShownDialog::Kind;
using flugweg::testing::namesIn;

namespace {

// Set in the copy of this program that the read-only case runs as an unprivileged user.
constexpr const char* unprivilegedRun = "FLUGWEG_TEST_UNPRIVILEGED";

} // namespace

// Each case queues a bad target for a.igc and a good one for b.igc. The second output shows that
// the batch went on, and the empty list shows that a log whose output failed is still removed,
// unlike a log that cannot be read.
class TestConvertWriteFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void refusedFolderChange();
    void outputThatCannotReplaceTarget();
    void readOnlyTargetFolder();

private:
    std::unique_ptr<testing::ConvertFixture> fixture_;
};

void TestConvertWriteFailures::init() {
    fixture_ = std::make_unique<testing::ConvertFixture>();
}

void TestConvertWriteFailures::cleanup() {
    fixture_.reset();
}

void TestConvertWriteFailures::refusedFolderChange() {
    // A target in a folder that does not exist: the folder cannot be entered.
    auto& f = *fixture_;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    f.fillList(logs, {0, 1});
    // Several levels are missing, so the check on "no" below would notice even the first of them
    // being created.
    const std::string missing = f.path("no/such/folder/a.ovl");
    f.dialogs.setNextSaveAnswer(missing);
    f.dialogs.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();

    // The message is the path of the log, not of the target, and nothing follows it. A failure at
    // the final replacement is reported differently, as the next case shows.
    QCOMPARE(f.dialogs.texts(Kind::Error), std::vector<QString>{QString::fromStdString(logs[0])});
    QVERIFY(!std::filesystem::exists(f.path("no")));
    QVERIFY(f.listed().isEmpty());
    QVERIFY(std::filesystem::exists(f.path("b.ovl")));
}

void TestConvertWriteFailures::outputThatCannotReplaceTarget() {
    // The chosen name is taken by a folder with files in it: the finished output cannot be put in
    // its place, whoever runs the test.
    auto& f = *fixture_;
    const std::string target = f.path("out/taken.ovl");
    // Writing a file below taken.ovl makes that name a folder with content. A rename cannot
    // replace such a folder with a file, not even for root.
    f.write("out/taken.ovl/inside", "kept");
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    f.fillList(logs, {0, 1});
    f.dialogs.setNextSaveAnswer(target);
    f.dialogs.setNextSaveAnswer(f.path("out/b.ovl"));
    f.convert();

    const auto errors = f.dialogs.texts(Kind::Error);
    QCOMPARE(errors.size(), std::size_t(1));
    // The message starts with the target's path and a line break. The size check after it makes
    // sure that some reason follows.
    QVERIFY2(errors[0].startsWith(QString::fromStdString(target) + u'\n'), qPrintable(errors[0]));
    QVERIFY(errors[0].size() > static_cast<qsizetype>(target.size()) + 1);
    QCOMPARE(testing::readFile(f.path("out/taken.ovl/inside")), std::string("kept"));
    // The listing would also show a temporary file left beside the target after the failed
    // replacement.
    QCOMPARE(namesIn(f.path("out")), (std::set<std::string>{"taken.ovl", "b.ovl"}));
    QVERIFY(f.listed().isEmpty());
}

// Run as root, the function starts a copy of the program for this one case, judges its result and
// returns. Run as another user, or inside that copy, it does the real test in the second half.
void TestConvertWriteFailures::readOnlyTargetFolder() {
    // The variable marks the copy, so it goes on to the test itself and never starts a further
    // copy.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(unprivilegedRun)) {
        // Root writes anywhere, so this case runs again as user 65534 from a copy of this program
        // that user may run.
        const testing::TempFolder copyFolder;
        const std::string program =
            copyFolder /
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
        std::filesystem::copy_file(QCoreApplication::applicationFilePath().toStdString(), program);
        // The copy belongs to root, so user 65534 reaches it through the permissions for others
        // and needs both read and execute.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
        QProcess child;
        child.setWorkingDirectory(QString::fromStdString(copyFolder.path().string()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(unprivilegedRun), QStringLiteral("1"));
        // The offscreen platform needs no display, which the other user might not be allowed to
        // open.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // HOME and the runtime folder inherited from root would point to places that belong to
        // another user.
        environment.insert(QStringLiteral("HOME"),
                           QString::fromStdString(copyFolder.path().string()));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(environment);
        // Clearing the groups matters as much as changing the user, since a supplementary group
        // kept from root could still grant access. The last argument limits the copy to this test
        // function.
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
        // A skipped test also ends with exit code 0, so only the PASS line proves that the case
        // really ran.
        QVERIFY2(output.contains("PASS   : TestConvertWriteFailures::readOnlyTargetFolder()"),
                 output.constData());
        return;
    }

    auto& f = *fixture_;
    const std::string folder = f.path("locked");
    const std::string older = f.write("locked/010715.ovl", "an older overlay");
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    // This comes after the older overlay is written, as nothing can be created in the folder from
    // here on. The logs lie outside it and stay readable.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // Stops the test if the permissions have no effect for this user, because the save would then
    // succeed and the checks below would mislead.
    QVERIFY2(access(folder.c_str(), W_OK) != 0, "the folder must not be writable for this test");
    f.fillList(logs, {0, 1});
    f.dialogs.setNextSaveAnswer(older); // replacing it was confirmed in the dialog
    f.dialogs.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();
    // Restored before the checks, since a failing check returns at once and would leave a locked
    // folder that the fixture's clean-up could not empty.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    const auto errors = f.dialogs.texts(Kind::Error);
    QCOMPARE(errors.size(), std::size_t(1));
    QVERIFY2(errors[0].startsWith(QString::fromStdString(older) + u'\n'), qPrintable(errors[0]));
    QVERIFY(errors[0].size() > static_cast<qsizetype>(older.size()) + 1);
    // The older overlay must survive with its content, and no temporary file may lie next to it.
    QCOMPARE(namesIn(folder), std::set<std::string>{"010715.ovl"});
    QCOMPARE(testing::readFile(older), std::string("an older overlay"));
    QVERIFY(std::filesystem::exists(f.path("b.ovl")));
    QVERIFY(f.listed().isEmpty());
}

QTEST_MAIN(TestConvertWriteFailures)
#include "tst_convert_write_failures.moc"
