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
    void programChangeShowsInPanel3();

private:
    QStringList texts() const;
    QString path(const QString& relative) const { return QDir(root_.path()).filePath(relative); }

    QTemporaryDir root_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    DirectoryListBox* list_ = nullptr;
    QLabel* panel3_ = nullptr;
};

void TestDirectoryList::init() {
    QVERIFY(root_.isValid());
    QDir dir(root_.path());
    for (const char* sub :
         {"flights", "flights/2021", "flights/2022", "flights/.backup", "templates"}) {
        QVERIFY(dir.mkpath(QString::fromLatin1(sub)));
    }
    QFile file(path("flights/a.igc"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir::setCurrent(path("flights")));

    form_ = std::make_unique<TForm1>(&dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    list_ = control<DirectoryListBox>(*form_, "DirectoryListBox2");
    panel3_ = control<QLabel>(*form_, "Panel3");
    QVERIFY(list_ != nullptr && panel3_ != nullptr);
}

void TestDirectoryList::cleanup() {
    form_.reset();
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
    expected << path("flights").split(u'/', Qt::SkipEmptyParts);
    expected << QStringLiteral("2021") << QStringLiteral("2022");
    QCOMPARE(texts(), expected);
    QCOMPARE(list_->currentRow(), expected.size() - 3);
    QCOMPARE(QString::fromStdString(list_->folder()), path("flights"));
    QCOMPARE(QString::fromStdString(list_->entryFolder(0)), QStringLiteral("/"));
}

void TestDirectoryList::doubleClickOpensFolder() {
    QSignalSpy changed(list_, &DirectoryListBox::changed);
    const int row = list_->count() - 1; // "2022"
    const QRect place = list_->visualItemRect(list_->item(row));
    // A double-click comes after the press and release of its first click.
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(changed.size(), 0);
    QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, place.center());

    QCOMPARE(changed.size(), 1);
    QCOMPARE(QDir::currentPath(), path("flights/2022"));
    QCOMPARE(panel3_->text(), path("flights/2022"));
    QCOMPARE(list_->item(list_->count() - 1)->text(), QStringLiteral("2022"));
}

void TestDirectoryList::enterOpensFolder() {
    QSignalSpy changed(list_, &DirectoryListBox::changed);
    list_->setFocus();
    list_->setCurrentRow(list_->count() - 2); // "2021"
    QCOMPARE(changed.size(), 0);              // moving the selection opens nothing
    QTest::keyClick(list_, Qt::Key_Return);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(QDir::currentPath(), path("flights/2021"));
    QCOMPARE(panel3_->text(), path("flights/2021"));
}

void TestDirectoryList::openingAnAncestorGoesUp() {
    const int row = texts().indexOf(QDir(root_.path()).dirName());
    QVERIFY(row > 0);
    list_->setFocus();
    list_->setCurrentRow(row);
    QTest::keyClick(list_, Qt::Key_Enter);
    QCOMPARE(QDir::currentPath(), root_.path());
    QCOMPARE(texts().mid(texts().size() - 2), (QStringList{"flights", "templates"}));
}

void TestDirectoryList::folderThatCannotBeEnteredChangesNothing() {
    QSignalSpy changed(list_, &DirectoryListBox::changed);
    std::string reason;
    QVERIFY(!list_->setFolder(path("missing").toStdString(), &reason));
    QVERIFY(!reason.empty());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(QDir::currentPath(), path("flights"));
    QCOMPARE(panel3_->text(), path("flights"));
}

void TestDirectoryList::programChangeShowsInPanel3() {
    // As the convert command moves the list to the folder of an output file.
    QVERIFY(list_->setFolder(path("templates/").toStdString()));
    QCOMPARE(panel3_->text(), path("templates"));
    QCOMPARE(QDir::currentPath(), path("templates"));
    QVERIFY(list_->setFolder("/"));
    QCOMPARE(panel3_->text(), QStringLiteral("/"));
    QCOMPARE(list_->item(0)->text(), QStringLiteral("/"));
}

QTEST_MAIN(TestDirectoryList)
#include "tst_directory_list.moc"
