// The file list and its preview: the first selected entry is shown whenever the user changes
// the selection, "Alle" selects everything and leaves the preview, an unreadable file is
// reported and the preview keeps its lines.
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using flugweg::testing::modelTexts;
using Kind = flugweg::testing::Shown::Kind;

class TestFileListPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickPreviewsTheClickedEntry();
    void previewIsTheFirstSelectedEntry();
    void keyboardMovesThePreview();
    void removalByTheProgramPreviewsNothing();
    void longLogShowsEveryLine();

private:
    QString path(const QString& name) const { return root_.path() + u'/' + name; }
    QStringList preview() const { return modelTexts(*preview_->model()); }
    QStringList linesOf(int row) const;
    void click(int row, Qt::KeyboardModifiers modifiers = {});

    testing::FileListWindow window_;
    QTemporaryDir& root_ = window_.root;
    testing::ScriptedDialogs& dialogs_ = window_.dialogs;
    QListWidget*& list_ = window_.list;
    QListView*& preview_ = window_.preview;
};

void TestFileListPreview::init() {
    QVERIFY(root_.isValid());
    // Each log names itself in its lines; line ends of every kind.
    for (const char* name : {"1.igc", "2.igc", "3.igc", "4.igc", "5.igc", "Flug6.IGC"}) {
        const QByteArray n(name);
        QVERIFY(testing::writeFixtureFile(path(QString::fromLatin1(name)),
                                          "AXXX " + n + "\r\nHFDTE150701\rB " + n + "\n"));
    }
    QVERIFY(window_.open());
    window_.search();
    QCOMPARE(list_->count(), 6);
    QVERIFY(preview().isEmpty());
}

void TestFileListPreview::cleanup() {
    window_.close();
}

QStringList TestFileListPreview::linesOf(int row) const {
    const QString name = QFileInfo(list_->item(row)->text()).fileName();
    return {"AXXX " + name, QStringLiteral("HFDTE150701"), "B " + name};
}

void TestFileListPreview::click(int row, Qt::KeyboardModifiers modifiers) {
    window_.click(row, modifiers);
}

void TestFileListPreview::clickPreviewsTheClickedEntry() {
    click(2);
    QCOMPARE(preview(), linesOf(2));
    click(0);
    QCOMPARE(preview(), linesOf(0));
    QCOMPARE(list_->item(0)->text(), QFileInfo(root_.path()).canonicalFilePath() + "/1.igc");
    QVERIFY(dialogs_.shown.empty());
}

void TestFileListPreview::previewIsTheFirstSelectedEntry() {
    click(1);
    click(2, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    QCOMPARE(list_->selectedItems().size(), 3);
    QCOMPARE(preview(), linesOf(1));
    // Clicking a fourth entry while three are selected shows the first of them.
    click(4, Qt::ControlModifier);
    QCOMPARE(preview(), linesOf(1));
    click(1, Qt::ControlModifier); // the first one leaves the selection
    QCOMPARE(preview(), linesOf(2));
    click(5, Qt::ShiftModifier);
    QCOMPARE(preview(), linesOf(1)); // a range from the current entry 1 to 5
}

void TestFileListPreview::keyboardMovesThePreview() {
    click(0);
    list_->setFocus();
    QTest::keyClick(list_, Qt::Key_Down);
    QCOMPARE(preview(), linesOf(1));
    QTest::keyClick(list_, Qt::Key_End);
    QCOMPARE(preview(), linesOf(5));
    QTest::keyClick(list_, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(preview(), linesOf(4));
}

void TestFileListPreview::removalByTheProgramPreviewsNothing() {
    // A conversion takes entries out of the list: no preview follows from that.
    click(0);
    click(1, Qt::ControlModifier);
    click(2, Qt::ControlModifier);
    const QStringList shown = linesOf(0);
    QCOMPARE(preview(), shown);
    delete list_->takeItem(0);
    QCOMPARE(list_->selectedItems().size(), 2);
    QCOMPARE(preview(), shown); // still the removed entry's lines
    list_->clearSelection();
    list_->item(4)->setSelected(true);
    QCOMPARE(preview(), shown);
    QVERIFY(dialogs_.shown.empty());
}

void TestFileListPreview::longLogShowsEveryLine() {
    // More lines than the preview lays out in one step: the last one is reached all the same.
    QByteArray log;
    const int lines = 250000;
    for (int i = 0; i < lines; ++i) {
        log += "B" + QByteArray::number(i) + "\r\n";
    }
    QVERIFY(testing::writeFixtureFile(list_->item(0)->text(), log));
    click(0);
    // Its first lines at once; the rest follow when they are read.
    QVERIFY(preview_->model()->rowCount() > 0);
    QTRY_COMPARE(preview_->model()->rowCount(), lines);
    const QModelIndex last = preview_->model()->index(lines - 1, 0);
    QTRY_VERIFY([&] {
        preview_->scrollTo(last);
        const QRect place = preview_->visualRect(last);
        return place.isValid() && preview_->viewport()->rect().contains(place.center()) &&
               preview_->indexAt(place.center()) == last;
    }());
    QCOMPARE(last.data().toString(), QStringLiteral("B249999"));
}

QTEST_MAIN(TestFileListPreview)
#include "tst_file_list_preview.moc"
