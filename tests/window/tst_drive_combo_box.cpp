// The drive list: the platform's drives with their images, and a choice that changes nothing.
#include "platform/drives.h"
#include "scripted_dialogs.h"
#include "window/drive_combo_box.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;

// Compares the drive list box with what the platform reports, then tries path lookup and a change
// of choice. Two tests build a bare DriveComboBox; the third takes the one inside a MainWindow,
// because it watches the window's caption, the current folder and the dialogs. The tests share no
// state and can run in any order. Expected values come from the drives of the machine that runs
// them, with separate branches for Windows and for systems rooted at "/".
class TestDriveComboBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsThePlatformDrives();
    void setDriveSelectsTheDriveHoldingAPath();
    void choosingADriveChangesNothingElse();
};

void TestDriveComboBox::listsThePlatformDrives() {
    DriveComboBox combo;
    const std::vector<platform::Drive> drives = platform::listDrives();
    QVERIFY(!drives.empty());
    QCOMPARE(combo.count(), int(drives.size()));
    for (int i = 0; i < combo.count(); ++i) {
        QCOMPARE(combo.itemText(i), QString::fromStdString(drives[std::size_t(i)].name));
        QVERIFY(!combo.itemIcon(i).isNull());
    }
#ifndef _WIN32
    QCOMPARE(combo.itemText(0), QStringLiteral("/"));
#endif
}

void TestDriveComboBox::setDriveSelectsTheDriveHoldingAPath() {
    DriveComboBox combo;
#ifdef _WIN32
    QVERIFY(combo.setDrive("c:\\templates\\template.ovl"));
    QCOMPARE(combo.currentText().left(1).toUpper(), QStringLiteral("C"));
#else
    // Start from the last entry, so that with two or more drives the lookup of "/" has to move the
    // choice back to 0.
    combo.setCurrentIndex(combo.count() - 1);
    QVERIFY(combo.setDrive("/"));
    QCOMPARE(combo.currentIndex(), 0);
    // The drive with the longest root holding the path wins over "/".
    const auto& drives = combo.drives();
    for (std::size_t i = 1; i < drives.size(); ++i) {
        // The path is put together by plain joining, so this relies on a root ending in its
        // separator.
        QVERIFY(combo.setDrive(drives[i].root + "templates/template.ovl"));
        QCOMPARE(combo.currentIndex(), int(i));
    }
    QVERIFY(combo.setDrive(QDir::tempPath().toStdString()));
    QVERIFY(!combo.setDrive("relative/path"));
#endif
}

void TestDriveComboBox::choosingADriveChangesNothingElse() {
    testing::ScriptedDialogs dialogs;
    MainWindow form(&dialogs);
    auto* combo = control<DriveComboBox>(form, "targetDriveBox");
    const QString folder = QDir::currentPath();
    const QString panel = control<QLabel>(form, "targetFolderCaption")->text();
    // Going to the last entry and back makes the index really change when there are two or more
    // drives.
    combo->setCurrentIndex(combo->count() - 1);
    combo->setCurrentIndex(0);
    QCOMPARE(QDir::currentPath(), folder);
    QCOMPARE(control<QLabel>(form, "targetFolderCaption")->text(), panel);
    QVERIFY(dialogs.shown.empty());
}

QTEST_MAIN(TestDriveComboBox)
#include "tst_drive_combo_box.moc"
