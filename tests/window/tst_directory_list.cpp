// The target folder list: what it lists, and opening a folder by double-click or Enter.
#include "platform/current_folder.h"
#include "scripted_dialogs.h"
#include "window/directory_list_box.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;

// The folder tree and the scripted dialogs serve all the tests, while the window is built anew for
// each. The current folder belongs to the whole process, so every test starts by setting it to
// "flights".
class TestDirectoryList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsAncestorsThenVisibleSubfolders();
    void doubleClickOpensFolder();
    void enterOpensFolder();
    void openingAnAncestorGoesUp();
    void folderThatCannotBeEnteredChangesNothing();
    void programChangeShowsInTargetFolderCaption();

private:
    QStringList texts() const;
    QString path(const QString& relative) const { return QDir(root_.path()).filePath(relative); }

    QTemporaryDir root_;
    testing::ScriptedDialogs dialogs_;
    // Declared after the dialogs it points to, so it is destroyed before them.
    std::unique_ptr<MainWindow> form_;
    // This pointer and the next belong to the window. They are valid only between init() and
    // cleanup(), and init() fetches them again for each new window.
    DirectoryListBox* list_ = nullptr;
    QLabel* targetCaption_ = nullptr;
};

void TestDirectoryList::init() {
    QVERIFY(root_.isValid());
    QDir dir(root_.path());
    for (const char* sub :
         {"flights", "flights/2021", "flights/2022", "flights/.backup", "templates"}) {
        // The tree outlives a single test, so from the second run on the folders already exist.
        // mkpath() reports success for those too.
        QVERIFY(dir.mkpath(QString::fromLatin1(sub)));
    }
    // An ordinary file, there to show that the list leaves files out.
    QFile file(path("flights/a.igc"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Must come before the window is built, because the target list starts in the current folder.
    QVERIFY(QDir::setCurrent(path("flights")));

    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    // Clicks and keys are sent to the window later, so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    list_ = control<DirectoryListBox>(*form_, "targetFolderList");
    targetCaption_ = control<QLabel>(*form_, "targetFolderCaption");
    QVERIFY(list_ != nullptr && targetCaption_ != nullptr);
}

void TestDirectoryList::cleanup() {
    form_.reset();
    // Leaves the temporary tree, so that it is not the current folder when root_ removes it at the
    // end.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

QStringList TestDirectoryList::texts() const {
    QStringList result;
    for (int i = 0; i < list_->count(); ++i) {
        result << list_->item(i)->text();
    }
    return result;
}

void TestDirectoryList::listsAncestorsThenVisibleSubfolders() {
    // Root first, then each ancestor, the folder itself (current), then its subfolders
    // without the hidden one and without files.
    QStringList expected{QStringLiteral("/")};
    // With a root of /tmp/x the list reads "/", "tmp", "x", "flights", "2021", "2022". These are
    // six entries, and the current one is row 6 - 3 = 3, "flights".
    expected << path("flights").split(u'/', Qt::SkipEmptyParts);
    expected << QStringLiteral("2021") << QStringLiteral("2022");
    QCOMPARE(texts(), expected);
    QCOMPARE(list_->currentRow(), expected.size() - 3);
    QCOMPARE(QString::fromStdString(form_->form().targetFolder().folder()), path("flights"));
    QCOMPARE(QString::fromStdString(list_->entryFolder(0)), QStringLiteral("/"));
}

void TestDirectoryList::doubleClickOpensFolder() {
    QSignalSpy changed(list_, &DirectoryListBox::entryOpened);
    const int row = list_->count() - 1; // "2022"
    const QRect place = list_->visualItemRect(list_->item(row));
    // A double-click comes after the press and release of its first click.
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, place.center());
    // A single click only selects. Opening here would change the rows under the double-click that
    // follows.
    QCOMPARE(changed.size(), 0);
    QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, place.center());

    QCOMPARE(changed.size(), 1);
    QCOMPARE(QDir::currentPath(), path("flights/2022"));
    QCOMPARE(targetCaption_->text(), path("flights/2022"));
    // The text is the same as before but the entry is not: 2022 was a subfolder and is now the
    // opened folder, last because it has no subfolders.
    QCOMPARE(list_->item(list_->count() - 1)->text(), QStringLiteral("2022"));
}

void TestDirectoryList::enterOpensFolder() {
    QSignalSpy changed(list_, &DirectoryListBox::entryOpened);
    list_->setFocus();
    list_->setCurrentRow(list_->count() - 2); // "2021"
    QCOMPARE(changed.size(), 0);              // moving the selection opens nothing
    QTest::keyClick(list_, Qt::Key_Return);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(QDir::currentPath(), path("flights/2021"));
    QCOMPARE(targetCaption_->text(), path("flights/2021"));
}

void TestDirectoryList::openingAnAncestorGoesUp() {
    const int row = texts().indexOf(QDir(root_.path()).dirName());
    // Rules out both -1, when the name is not listed, and 0, which is the "/" entry.
    QVERIFY(row > 0);
    list_->setFocus();
    list_->setCurrentRow(row);
    // Key_Enter is the key on the number pad. The test before uses Key_Return, so both keys are
    // covered.
    QTest::keyClick(list_, Qt::Key_Enter);
    QCOMPARE(QDir::currentPath(), root_.path());
    // Going up lists the children of the opened folder again, so "flights" is now a subfolder
    // entry after it.
    QCOMPARE(texts().mid(texts().size() - 2), (QStringList{"flights", "templates"}));
}

void TestDirectoryList::folderThatCannotBeEnteredChangesNothing() {
    // A refused move returns false and leaves the current folder and the caption as they were, so
    // the two never disagree.
    QVERIFY(!form_->form().targetFolder().moveTo(path("missing").toStdString()));
    QCOMPARE(QDir::currentPath(), path("flights"));
    QCOMPARE(targetCaption_->text(), path("flights"));
}

void TestDirectoryList::programChangeShowsInTargetFolderCaption() {
    // As the convert command moves the list to the folder of an output file.
    QVERIFY(form_->form().targetFolder().moveTo(path("templates/").toStdString()));
    QCOMPARE(targetCaption_->text(), path("templates"));
    QCOMPARE(QDir::currentPath(), path("templates"));
    QVERIFY(form_->form().targetFolder().moveTo("/"));
    QCOMPARE(targetCaption_->text(), QStringLiteral("/"));
    QCOMPARE(list_->item(0)->text(), QStringLiteral("/"));
}

QTEST_MAIN(TestDirectoryList)
#include "tst_directory_list.moc"
