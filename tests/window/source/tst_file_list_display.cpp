// What only Qt shows of the file list and the preview: names that are no valid UTF-8 decoded for
// display while the entry keeps the file system's bytes, full paths shortened by the list's rule
// with the whole path as tooltip, a new log shown from its first line, and Qt's own texts in
// German.
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "window/application.h"
#include "window/main_window.h"
#include "window/source/elided_path_delegate.h"
#include "window_helpers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::Shown::Kind;

class TestFileListDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void latinOneNameIsShownDecodedAndReadByItsBytes();
    void entriesAreElidedInTheMiddleWithTheFullPathAsTooltip();
    void aNameWiderThanTheListIsShownWholeAndScrolled();
    void newLogIsShownFromItsFirstLine();
    void qtTextsAreGerman();

private:
    void search();
    void click(int row);

    testing::FileListWindow window_;
    QTemporaryDir& root_ = window_.root;
    testing::ScriptedDialogs& dialogs_ = window_.dialogs;
    std::unique_ptr<MainWindow>& form_ = window_.window;
    QListWidget*& list_ = window_.list;
    QListView*& preview_ = window_.preview;
};

void TestFileListDisplay::init() {
    QVERIFY(window_.open());
}

void TestFileListDisplay::cleanup() {
    form_.reset();
    // Names that are no valid UTF-8 are beyond QDir's reach.
    std::filesystem::remove_all(root_.path().toStdString());
    QVERIFY(QDir().mkpath(root_.path()));
}

void TestFileListDisplay::search() {
    window_.search();
}

void TestFileListDisplay::click(int row) {
    window_.click(row);
}

void TestFileListDisplay::latinOneNameIsShownDecodedAndReadByItsBytes() {
    // "Müller.igc" as a Windows stick names it: ü is the single byte 0xFC.
    const std::string folder = root_.path().toStdString();
    {
        std::ofstream log(folder + "/M\xFCller.igc", std::ios::binary);
        log << "AXXX M\xFCller\r\nHFDTE150701\r\nB1100004700000N01100000EA0010000100\r\n";
    }
    search();
    QCOMPARE(list_->count(), 1);
    QCOMPARE(QFileInfo(list_->item(0)->text()).fileName(), QStringLiteral("Müller.igc"));
    click(0);
    QVERIFY(dialogs_.shownTexts(Kind::Error).empty());
    QCOMPARE(preview_->model()->index(0, 0).data().toString(), QStringLiteral("AXXX Müller"));
}

void TestFileListDisplay::entriesAreElidedInTheMiddleWithTheFullPathAsTooltip() {
    const QString deep = root_.path() + QStringLiteral("/Saison 2025/Wettbewerb Bayreuth/Tag 1");
    QVERIFY(testing::writeFixtureFile(deep + QStringLiteral("/2025-07-01 Flug 1.igc"), "A\r\n"));
    search();
    QCOMPARE(list_->count(), 1);
    QListWidgetItem* item = list_->item(0);
    QCOMPARE(item->text(), deep + QStringLiteral("/2025-07-01 Flug 1.igc"));
    QCOMPARE(item->toolTip(), item->text());
    // The row spans the list and no further, so the path is shortened, not scrolled sideways.
    QVERIFY(list_->fontMetrics().horizontalAdvance(item->text()) > list_->viewport()->width());
    const QRect row = list_->visualItemRect(item);
    QVERIFY(row.width() <= list_->viewport()->width());
    QVERIFY(!list_->horizontalScrollBar()->isVisible());
    // Shortened by the list's rule: the name whole, the folder nearest to it, the path's start.
    QVERIFY(dynamic_cast<ElidedPathDelegate*>(list_->itemDelegate()) != nullptr);
    const QString shown =
        ElidedPathDelegate::shownText(item->text(), list_->font(), list_, row.width());
    QVERIFY2(shown.endsWith(QStringLiteral("/Tag 1/2025-07-01 Flug 1.igc")), qPrintable(shown));
    QVERIFY2(shown.startsWith(root_.path().left(2)), qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(list_->fontMetrics().horizontalAdvance(shown) <= row.width());
}

void TestFileListDisplay::aNameWiderThanTheListIsShownWholeAndScrolled() {
    const QString name = QStringLiteral("2012 May 17 Isaac Reinhardt's Short flight Cedar.igc");
    const QString deep = root_.path() + QStringLiteral("/Saison 2012/Mai");
    QVERIFY(testing::writeFixtureFile(deep + QStringLiteral("/") + name, "A\r\n"));
    QVERIFY(testing::writeFixtureFile(deep + QStringLiteral("/a.igc"), "A\r\n"));
    search();
    QCOMPARE(list_->count(), 2);
    QVERIFY(list_->fontMetrics().horizontalAdvance(name) > list_->viewport()->width());
    // Every row as wide as the widest name needs: each name whole, the list scrolls sideways.
    QTRY_VERIFY(list_->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const QRect row = list_->visualItemRect(item);
        QStyleOptionViewItem option;
        option.rect = row;
        const int rowWidth =
            std::max(row.width(),
                     list_->itemDelegate()->sizeHint(option, list_->indexFromItem(item)).width());
        const QString shown =
            ElidedPathDelegate::shownText(item->text(), list_->font(), list_, rowWidth);
        const QString fileName = QFileInfo(item->text()).fileName();
        QVERIFY2(shown.endsWith(QStringLiteral("/") + fileName), qPrintable(shown));
    }
}

void TestFileListDisplay::newLogIsShownFromItsFirstLine() {
    QByteArray log;
    for (int i = 0; i < 5000; ++i) {
        log += "B" + QByteArray::number(i) + "\r\n";
    }
    QVERIFY(testing::writeFixtureFile(root_.path() + QStringLiteral("/a.igc"), log));
    QVERIFY(testing::writeFixtureFile(root_.path() + QStringLiteral("/b.igc"), "X" + log));
    search();
    QCOMPARE(list_->count(), 2);
    click(0);
    const QModelIndex last = preview_->model()->index(4999, 0);
    preview_->scrollTo(last);
    QTRY_VERIFY(preview_->verticalScrollBar()->value() > 0);
    click(1);
    QCOMPARE(preview_->model()->index(0, 0).data().toString(), QStringLiteral("XB0"));
    QCOMPARE(preview_->verticalScrollBar()->value(), 0);
}

void TestFileListDisplay::qtTextsAreGerman() {
    if (!loadQtGerman()) {
        QSKIP("Qt's German catalog (qt6-translations-l10n) is not installed");
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
    const QString replace = QFileDialog::tr("%1 already exists.\nDo you want to replace it?");
    QVERIFY2(replace.contains(QStringLiteral("überschrieben")), qPrintable(replace));
}

QTEST_MAIN(TestFileListDisplay)
#include "tst_file_list_display.moc"
