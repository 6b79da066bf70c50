// "Suchen", "Alle" and "Konvertieren" pressed on the window: the buttons, the list's selection
// and the dialogs reach the form and back. The command's rules are tested on the form.
#include "platform/temp_folder.h"
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "support/igc_text.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::Shown::Kind;

class TestConvertWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchSelectAllConvert();
};

void TestConvertWiring::searchSelectAllConvert() {
    const testing::TempFolder folder;
    const std::string root = std::filesystem::canonical(folder.path()).string();
    testing::writeFile(root + "/template.ovl", testing::templateBytes());
    testing::writeFile(root + "/logs/a.igc", testing::fixLog("HFDTE150701", {100, 120, 140}));
    testing::writeFile(root + "/logs/b.igc", testing::fixLog("HFDTE160701", {100, 90, 80}));
    QDir::setCurrent(QString::fromStdString(root));

    testing::ScriptedDialogs dialogs;
    MainWindow form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tree = control<QTreeWidget>(form, "folderTree");
    QTreeWidgetItem* logs = testing::revealFolder(*tree, QString::fromStdString(root + "/logs"));
    QVERIFY(logs != nullptr);
    tree->setCurrentItem(logs);
    QCOMPARE(control<QLabel>(form, "sourceFolderCaption")->text(),
             QString::fromStdString(root + "/logs/"));

    QTest::mouseClick(control<QPushButton>(form, "searchButton"), Qt::LeftButton);
    QCOMPARE(dialogs.shownTexts(Kind::Information),
             std::vector<QString>{QStringLiteral("2 Datei(en) gefunden!")});
    auto* list = control<QListWidget>(form, "fileList");
    QCOMPARE(list->count(), 2);

    QTest::mouseClick(control<QPushButton>(form, "selectAllButton"), Qt::LeftButton);
    QCOMPARE(list->selectedItems().size(), 2);

    dialogs.setNextOpenAnswer(root + "/template.ovl");
    dialogs.setNextQuestionAnswer(true);
    dialogs.setNextSaveAnswer(root + "/a.ovl");
    dialogs.setNextSaveAnswer(root + "/b.ovl");
    QTest::mouseClick(control<QToolButton>(form, "convertButton"), Qt::LeftButton);

    QCOMPARE(dialogs.shownTexts(Kind::SaveOverlay).size(), std::size_t(2));
    // Each save dialog starts in the folder the target chooser shows (the template's).
    for (const testing::Shown& shown : dialogs.shown) {
        if (shown.kind == Kind::SaveOverlay) {
            QCOMPARE(QString::fromStdString(shown.folder), QString::fromStdString(root));
        }
    }
    QCOMPARE(dialogs.unanswered, 0);
    QCOMPARE(list->count(), 0);
    QVERIFY(std::filesystem::file_size(root + "/b.ovl") > OverlayTemplate::headerSize);
    // The preview shows the log converted last, targetFolderCaption the folder written to.
    auto* preview = control<QListView>(form, "previewList");
    QCOMPARE(preview->model()->index(1, 0).data().toString(), QStringLiteral("HFDTE160701"));
    QCOMPARE(control<QLabel>(form, "targetFolderCaption")->text(), QString::fromStdString(root));
    QVERIFY(form.isVisible());
    QDir::setCurrent(QDir::tempPath());
}

QTEST_MAIN(TestConvertWiring)
#include "tst_convert_wiring.moc"
