// Logs reaching the window from the desktop: named on the command line, dropped onto the file
// list; Enter in the search mask; the window enlarged.
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "window/main_window.h"
#include "window/track/track_window.h"
#include "window_helpers.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using flugweg::testing::listTexts;
using Kind = flugweg::testing::Shown::Kind;

// The logs here reach the list by start() or by a drop, without a click on the search button. Both
// ways are expected to select what they add and to show the first selected log in the track
// window.
class TestHandedInLogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startedWithTwoLogs();
    void droppedFolderAddsItsLogsOnce();
    void droppedTextChangesNothing();
    void enterInTheMaskSearches();
    void enlargedTheListAndPreviewGrow();

private:
    // Canonical, so that the paths handed in, those found through the folder tree and those
    // expected are spelled alike and can be compared as text.
    QString path(const QString& relative) const {
        return QFileInfo(root_.path()).canonicalFilePath() + u'/' + relative;
    }
    QStringList paths(const QStringList& relative) const {
        QStringList result;
        for (const QString& name : relative) {
            result << path(name);
        }
        return result;
    }
    QStringList selectedTexts() const {
        QStringList texts;
        // Goes by row, so the result is in list order and can be compared with listTexts()
        // directly, whatever order the rows were selected in.
        for (int row = 0; row < list_->count(); ++row) {
            if (list_->item(row)->isSelected()) {
                texts << list_->item(row)->text();
            }
        }
        return texts;
    }
    // Drops `mime` onto the middle of the file list, as the toolkit delivers a drop.
    void drop(const QMimeData& mime);

    QTemporaryDir root_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
    QListWidget* list_ = nullptr;
};

void TestHandedInLogs::init() {
    QVERIFY(root_.isValid());
    // The folder is not emptied between tests: each run writes the same names with the same bytes,
    // and no test adds a file.
    for (const char* file :
         {"one.igc", "two.igc", "day/a.igc", "day/b.IGC", "day/notes.txt", "day/later/c.igc"}) {
        QVERIFY(testing::writeFixtureFile(
            path(QString::fromLatin1(file)),
            QByteArray("HFDTE150701\r\nB1101355206343N00006198WA0058700558\r\n")));
    }
    dialogs_.clear();
    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    list_ = control<QListWidget>(*form_, "fileList");
    QVERIFY(list_ != nullptr);
}

void TestHandedInLogs::cleanup() {
    form_.reset();
}

void TestHandedInLogs::drop(const QMimeData& mime) {
    // Drag events go to the viewport, the part of a scrolling widget that lies under the pointer,
    // not to the list itself.
    const QPoint at = list_->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list_->viewport(), &enter);
    // This must hold for the text and web address drops too, so an accepted drag does not yet mean
    // that a log will be added.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list_->viewport(), &dropped);
}

void TestHandedInLogs::startedWithTwoLogs() {
    // Deliberately not in name order: the list must keep the order of the arguments, and the track
    // window must show the first of them.
    const QStringList logs = paths({"two.igc", "one.igc"});
    form_->start({logs[0].toStdString(), logs[1].toStdString()});
    QCOMPARE(listTexts(*list_), logs);
    QCOMPARE(selectedTexts(), logs);
    auto* track = form_->findChild<TrackWindow*>();
    QVERIFY(track != nullptr);
    // The track window and the preview may be filled from the event loop, which the QTRY checks
    // keep running while they wait; the list and selection above must be right as soon as start()
    // returns.
    QTRY_VERIFY(track->isVisible());
    QCOMPARE(track->logName(), logs[0]);
    QTRY_VERIFY(control<QListView>(*form_, "previewList")->model()->rowCount() > 0);
}

void TestHandedInLogs::droppedFolderAddsItsLogsOnce() {
    form_->start({path(QStringLiteral("day/b.IGC")).toStdString()});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path(QStringLiteral("day"))),
                  QUrl::fromLocalFile(path(QStringLiteral("one.igc")))});
    drop(mime);
    // The drop finds day/b.IGC already listed: it keeps row 0 and is not repeated. Then come
    // a.igc, later/c.igc from the subfolder and one.igc, four rows in all; notes.txt is left out.
    QCOMPARE(listTexts(*list_), paths({"day/b.IGC", "day/a.igc", "day/later/c.igc", "one.igc"}));
    QCOMPARE(selectedTexts(), listTexts(*list_));
    auto* track = form_->findChild<TrackWindow*>();
    QTRY_COMPARE(track->logName(), path(QStringLiteral("day/b.IGC"))); // the first selected
    // Unlike a search, a drop reports no count.
    QVERIFY(dialogs_.shown.empty());
}

void TestHandedInLogs::droppedTextChangesNothing() {
    form_->start({path(QStringLiteral("one.igc")).toStdString()});
    QMimeData text;
    // Both drops look like a log by name, but neither is a local file: the first is plain text,
    // the second a web address.
    text.setText(QStringLiteral("one.igc"));
    drop(text);
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/flight.igc"))});
    drop(web);
    QCOMPARE(listTexts(*list_), paths({"one.igc"}));
    QCOMPARE(selectedTexts(), paths({"one.igc"}));
}

void TestHandedInLogs::enterInTheMaskSearches() {
    auto* tree = control<QTreeWidget>(*form_, "folderTree");
    tree->setCurrentItem(testing::revealFolder(*tree, path(QStringLiteral("day"))));
    auto* mask = control<QLineEdit>(*form_, "searchMaskField");
    mask->setFocus();
    mask->setText(QStringLiteral("*.txt"));
    QTest::keyClick(mask, Qt::Key_Return);
    QCOMPARE(listTexts(*list_), paths({"day/notes.txt"}));
    // Exactly one message: a key press that started the search twice would show two.
    QCOMPARE(dialogs_.shownTexts(Kind::Information),
             std::vector<QString>{QStringLiteral("1 Datei(en) gefunden!")});
}

void TestHandedInLogs::enlargedTheListAndPreviewGrow() {
    auto* preview = control<QListView>(*form_, "previewList");
    auto* convert = control<QToolButton>(*form_, "convertButton");
    const QRect listBefore = list_->geometry();
    const QRect previewBefore = preview->geometry();
    const QRect convertBefore = convert->geometry();
    form_->resize(main_window::clientWidth + 500, main_window::clientHeight + 400);
    // The new size may arrive with a later event, so the first check waits; the others then read
    // the same finished layout.
    QTRY_COMPARE(list_->width(), listBefore.width() + 500);
    // Of the 400 pixels of extra height the list takes half, while the preview's lower edge moves
    // down by all of it.
    QCOMPARE(list_->height(), listBefore.height() + 200);
    QCOMPARE(preview->width(), previewBefore.width() + 500);
    QCOMPARE(preview->geometry().bottom(), previewBefore.bottom() + 400);
    QCOMPARE(convert->pos(), convertBefore.topLeft() + QPoint(500, 0));
    QCOMPARE(control<QWidget>(*form_, "searchButton")->pos(), QPoint(250, 40));

    form_->resize(main_window::clientWidth, main_window::clientHeight);
    // Shrinking must give back the very same rectangles, so rounding or offsets may not add up
    // from one resize to the next.
    QTRY_COMPARE(list_->geometry(), listBefore);
    QCOMPARE(preview->geometry(), previewBefore);
}

QTEST_MAIN(TestHandedInLogs)
#include "tst_handed_in_logs.moc"
