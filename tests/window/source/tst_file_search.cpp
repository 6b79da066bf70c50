// "Suchen": the files of the chosen folder and its subfolders in the list, in the order and by
// the rules flugweg-convert searches with, the count reported, the animation and the wait
// cursor while it runs.
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "window/main_window.h"
#include "window/source/search_animation.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <sys/stat.h>

using namespace flugweg;
using flugweg::testing::control;
using flugweg::testing::listTexts;
using flugweg::testing::revealFolder;
using Kind = flugweg::testing::Shown::Kind;

// Qt Test keeps one object of this class for the whole run and calls init() before and cleanup()
// after each test, once per data row too. What the members hold therefore passes from one test to
// the next unless those two reset it.
class TestFileSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sameListAsConverter_data();
    void sameListAsConverter();
    void anotherSearchReplacesTheList();
    void busyWhileSearching();
    void emptyCaptionSearchesNothing();

private:
    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }
    void chooseFolder(const QString& folder);
    void search(const QString& mask = QStringLiteral("*.igc"));
    QStringList paths(const QStringList& relative) const;

    QTemporaryDir root_;
    testing::ScriptedDialogs dialogs_;
    // Declared after dialogs_, so it is destroyed before it: the window is given a pointer to
    // dialogs_.
    std::unique_ptr<MainWindow> form_;
    // Owned by the window, so it dangles from cleanup() until init() looks it up again.
    QListWidget* list_ = nullptr;
};

void TestFileSearch::init() {
    QVERIFY(root_.isValid());
    // Files of a folder in name order (case aside), then its subfolders depth first.
    for (const char* file : {"b.igc", "A.IGC", ".hidden.igc", "notes.txt", "Flights/c.igc",
                             "Flights/2021/x.igc", "Flights/2021/y.IGC", "aa/e.igc",
                             ".backup/d.igc", "Flights/.git/f.igc", "Flights/skip.igc.bak"}) {
        QVERIFY(testing::writeFixtureFile(
            path(QString::fromLatin1(file)),
            QByteArray("HFDTE150701\r\nB1101355206343N00006198WA0058700558\r\n")));
    }
    // A pipe is no file to list, whatever its name.
    QCOMPARE(::mkfifo(path(QStringLiteral("pipe.igc")).toLocal8Bit().constData(), 0600), 0);
    // A link to a folder below the chosen one is not entered.
    QVERIFY(QFile::link(path(QStringLiteral("Flights")), path(QStringLiteral("zz-link"))));

    // The recorded dialogs would otherwise carry over, and emptyCaptionSearchesNothing() expects
    // exactly one message.
    dialogs_.clear();
    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    list_ = control<QListWidget>(*form_, "fileList");
    QVERIFY(list_ != nullptr);
}

void TestFileSearch::cleanup() {
    form_.reset();
    // root_ is shared by the tests, and init() creates the pipe and the link anew: both calls fail
    // on a name that exists, so the folder must be emptied each time.
    QDir(root_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(root_.path()));
    // emptyCaptionSearchesNothing() makes root_ the current folder. The process must leave it, as
    // the folder it stood in has just been removed, even though one of the same name is back.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

void TestFileSearch::chooseFolder(const QString& folder) {
    auto* tree = control<QTreeWidget>(*form_, "folderTree");
    QTreeWidgetItem* node = revealFolder(*tree, folder);
    QVERIFY2(node != nullptr, qPrintable(folder));
    tree->setCurrentItem(node);
}

// The tests read the list as soon as this returns, so they count on the search finishing within
// the click.
void TestFileSearch::search(const QString& mask) {
    control<QLineEdit>(*form_, "searchMaskField")->setText(mask);
    QTest::mouseClick(control<QPushButton>(*form_, "searchButton"), Qt::LeftButton);
}

QStringList TestFileSearch::paths(const QStringList& relative) const {
    QStringList result;
    // The list holds canonical paths, because revealFolder() resolves the folder before walking
    // the tree. With a temporary folder reached through a link, root_.path() would be spelled
    // differently and no entry would match.
    const QString folder = QFileInfo(root_.path()).canonicalFilePath();
    for (const QString& name : relative) {
        result << folder + u'/' + name;
    }
    return result;
}

void TestFileSearch::sameListAsConverter_data() {
    QTest::addColumn<QString>("folder");
    // Empty stands for root_, which the test puts in.
    QTest::newRow("fixture tree") << QString();
    QTest::newRow("corpus") << QStringLiteral(FLUGWEG_CORPUS_DIR);
}

void TestFileSearch::sameListAsConverter() {
    QFETCH(QString, folder);
    if (folder.isEmpty()) {
        folder = root_.path();
    } else if (!QFileInfo(folder).isDir()) {
        QSKIP("the real logs are not there (FLUGWEG_CORPUS_DIR)");
    }
    // The converter and the tree must start from the same spelling, since the paths are compared
    // as text.
    folder = QFileInfo(folder).canonicalFilePath();
    QVERIFY(!folder.isEmpty());
    // A folder of its own for the template and the output, so that nothing is added to the folder
    // being searched.
    QTemporaryDir work;
    QVERIFY(testing::writeFixtureFile(work.filePath(QStringLiteral("template.ovl")),
                                      QByteArray(185, '\0')));

    QProcess convert;
    convert.start(
        QStringLiteral(FLUGWEG_CONVERT),
        {"--list", "--quiet", "-t", work.filePath("template.ovl"), "-o", work.path(), folder});
    QVERIFY(convert.waitForFinished(60000));
    QCOMPARE(convert.exitCode(), 0);
    QStringList listed;
    for (const QString& line :
         QString::fromLocal8Bit(convert.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        // Keeps what stands before the first arrow: "/logs/b.igc -> /out/b.ovl" gives
        // "/logs/b.igc". A line without an arrow stays whole.
        listed << line.section(QStringLiteral(" -> "), 0, 0);
    }
    // Without this, two empty lists would count as agreement.
    QVERIFY(!listed.isEmpty());

    chooseFolder(folder);
    search();
    QCOMPARE(listTexts(*list_), listed);
}

void TestFileSearch::anotherSearchReplacesTheList() {
    chooseFolder(root_.path());
    search();
    // Seven are b.igc, A.IGC, .hidden.igc, aa/e.igc and the three below Flights. A hidden file
    // counts, but the hidden folders .backup and .git are not entered. Following zz-link would
    // list the three of Flights again and give ten.
    QCOMPARE(list_->count(), 7);
    chooseFolder(path(QStringLiteral("Flights")));
    search();
    QCOMPARE(listTexts(*list_),
             paths({"Flights/c.igc", "Flights/2021/x.igc", "Flights/2021/y.IGC"}));
    QCOMPARE(form_->foundCount(), 3);
    // The first search has reported its seven logs as well, so only the last message belongs to
    // this one.
    QCOMPARE(dialogs_.shownTexts(Kind::Information).back(),
             QStringLiteral("3 Datei(en) gefunden!"));
}

void TestFileSearch::busyWhileSearching() {
    chooseFolder(root_.path());
    search(); // a list to empty
    auto* animation = control<SearchAnimation>(*form_, "searchAnimation");
    QVERIFY(animation->isHidden());

    // A timer runs only while the search keeps the window's events going; it sees the search
    // under way.
    struct Seen {
        bool ran = false, visible = false, playing = false, waitCursor = false;
        // No list has -1 entries, so the 0 expected below can only come from a real reading.
        int entries = -1;
    } during, atMessage;
    QTimer::singleShot(0, form_.get(), [&] {
        during = {true, animation->isVisible(), animation->isPlaying(),
                  QApplication::overrideCursor() != nullptr &&
                      QApplication::overrideCursor()->shape() == Qt::WaitCursor,
                  list_->count()};
    });
    // Runs while the search's closing message is being recorded, before click() returns. Here any
    // override cursor counts, not just the wait cursor, so the check below asks for none at all.
    dialogs_.reaction = [&](const testing::Shown&) {
        atMessage = {true, animation->isVisible(), animation->isPlaying(),
                     QApplication::overrideCursor() != nullptr, list_->count()};
    };
    control<QPushButton>(*form_, "searchButton")->click();
    // The lambda refers to locals of this test, while dialogs_ lives on into the next one.
    dialogs_.reaction = nullptr;

    QVERIFY(during.ran);
    QVERIFY(during.visible);
    QVERIFY(during.playing);
    QVERIFY(during.waitCursor);
    QCOMPARE(during.entries, 0); // emptied before the search
    // By the message the window is itself again.
    QVERIFY(atMessage.ran);
    QVERIFY(!atMessage.visible);
    QVERIFY(!atMessage.playing);
    QVERIFY(!atMessage.waitCursor);
    QCOMPARE(atMessage.entries, 7);
    QCOMPARE(animation->frame(), SearchAnimation::stopFrame);
}

void TestFileSearch::emptyCaptionSearchesNothing() {
    // With the current folder full of logs, an empty caption still searches nothing.
    QVERIFY(QDir::setCurrent(root_.path()));
    chooseFolder(root_.path());
    // The refresh empties the caption although a folder was chosen just before; the next line
    // makes sure of that, as the rest of the test depends on it.
    QTest::mouseClick(control<QToolButton>(*form_, "refreshButton"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*form_, "sourceFolderCaption")->text(), QString());
    search();
    QCOMPARE(list_->count(), 0);
    QCOMPARE(form_->foundCount(), 0);
    // The whole list is compared, so the refresh must not have shown an information message of its
    // own.
    QCOMPARE(dialogs_.shownTexts(Kind::Information),
             std::vector<QString>{QStringLiteral("0 Datei(en) gefunden!")});
}

QTEST_MAIN(TestFileSearch)
#include "tst_file_search.moc"
