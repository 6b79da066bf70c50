// "Suchen", "Alle" and "Konvertieren" pressed on the window: the buttons, the list's selection
// and the dialogs reach the form and back. The command's rules are tested on the form.
#include "platform/temp_folder.h"
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "support/converter_process.h"
#include "support/igc_text.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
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
    // Two flights of one day, each climbing 3 m per fix: climbs at dZ 2, glides at dZ 24.
    testing::writeFile(root + "/logs/b.igc", testing::fixLog("HFDTE150701", {100, 103, 106, 109}));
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

    // dZ typed with a decimal comma, confirmed with Enter, then left with Tab: the field shows
    // 2 after the Enter, and 2 is what it holds and what converts, the Tab changing nothing.
    auto* dz = control<QLineEdit>(form, "dzField");
    dz->setFocus(Qt::MouseFocusReason);
    dz->selectAll();
    QTest::keyClicks(dz, QStringLiteral("2,4"));
    QTest::keyClick(dz, Qt::Key_Return);
    QCOMPARE(dz->text(), QStringLiteral("     2"));
    QTest::keyClick(dz, Qt::Key_Tab);
    QCOMPARE(dz->text(), QStringLiteral("     2"));

    dialogs.setNextOpenAnswer(root + "/template.ovl");
    dialogs.setNextQuestionAnswer(true);
    // The proposed names, as the user confirms them: the day's second flight gets "-2".
    dialogs.setNextSaveAnswer(root + "/010715.ovl");
    dialogs.setNextSaveAnswer(root + "/010715-2.ovl");
    QTest::mouseClick(control<QToolButton>(form, "convertButton"), Qt::LeftButton);

    std::vector<std::string> proposed;
    for (const testing::Shown& shown : dialogs.shown) {
        if (shown.kind == Kind::SaveOverlay) {
            proposed.push_back(shown.argument);
        }
    }
    QCOMPARE(proposed, (std::vector<std::string>{"010715.ovl", "010715-2.ovl"}));
    // Each save dialog starts in the folder the target chooser shows (the template's).
    for (const testing::Shown& shown : dialogs.shown) {
        if (shown.kind == Kind::SaveOverlay) {
            QCOMPARE(QString::fromStdString(shown.folder), QString::fromStdString(root));
        }
    }
    QCOMPARE(dialogs.unanswered, 0);
    QCOMPARE(list->count(), 0);
    QCOMPARE(dialogs.shownTexts(Kind::Information).back(),
             QStringLiteral("2 Overlays geschrieben, 0 übersprungen, 0 fehlgeschlagen."));
    // The bytes flugweg-convert writes for the same logs at the dZ the field shows, under the
    // same names.
    std::filesystem::create_directories(root + "/cli");
    const testing::ConverterRun run =
        testing::runConverter({"--template", root + "/template.ovl", "--dz", "2", "--output-dir",
                               root + "/cli", root + "/logs"},
                              root);
    QCOMPARE(run.status, 0);
    for (const char* name : {"010715.ovl", "010715-2.ovl"}) {
        QCOMPARE(testing::readFile(root + "/" + name), testing::readFile(root + "/cli/" + name));
    }
    QVERIFY(std::filesystem::file_size(root + "/010715-2.ovl") > OverlayTemplate::headerSize);
    // The preview shows the log converted last, targetFolderCaption the folder written to.
    auto* preview = control<QListView>(form, "previewList");
    QCOMPARE(preview->model()->index(1, 0).data().toString(), QStringLiteral("HFDTE150701"));
    QCOMPARE(control<QLabel>(form, "targetFolderCaption")->text(), QString::fromStdString(root));
    QVERIFY(form.isVisible());
    QDir::setCurrent(QDir::tempPath());
}

QTEST_MAIN(TestConvertWiring)
#include "tst_convert_wiring.moc"
