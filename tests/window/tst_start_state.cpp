// The window as it starts: every control of the layout in its place, the committed settings
// and the shared state.
#include "scripted_dialogs.h"
#include "window/application.h"
#include "window/main_window.h"
#include "window/source/search_animation.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;

class TestStartState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void captions_data();
    void captions();
    void settingsShowCommittedForms();
    void stateAtCreation();
    void panelsShowFolders();
    void focusStartsInTree();
    void windowCaptionAndSize();
    void versionData();
    void panelFollowsWindowChildrenStay();
    void controlRoles();
    void rowHeights();
    void animationHiddenAndStill();

private:
    QTemporaryDir folder_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
};

void TestStartState::init() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir::setCurrent(folder_.path()));
    dialogs_.clear();
    form_ = std::make_unique<MainWindow>(&dialogs_);
}

void TestStartState::cleanup() {
    form_.reset();
    QVERIFY(dialogs_.shown.empty());
}

void TestStartState::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("sizedToText");

    const auto row = [](const char* name, const char* parent, QRect place, bool label = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place
                            << label;
    };
    row("splitter", "mainWindow", {0, 0, 3, 428});
    row("controlPanel", "mainWindow", {3, 0, 777, 428});
    row("sourceHeading", "controlPanel", {0, 2, 178, 16}, true);
    row("targetHeading", "controlPanel", {446, 2, 225, 16}, true);
    row("refreshButton", "controlPanel", {0, 24, 65, 37});
    row("searchMaskLabel", "controlPanel", {164, 24, 56, 13}, true);
    row("searchMaskField", "controlPanel", {164, 40, 76, 21});
    row("searchButton", "controlPanel", {250, 40, 55, 21});
    row("selectAllButton", "controlPanel", {314, 40, 55, 21});
    row("targetDriveBox", "controlPanel", {446, 40, 132, 19});
    row("folderTree", "controlPanel", {0, 64, 161, 185});
    row("fileList", "controlPanel", {164, 64, 205, 185});
    row("convertButton", "controlPanel", {371, 64, 73, 41});
    row("targetFolderList", "controlPanel", {446, 64, 329, 185});
    row("dminLabel", "controlPanel", {375, 169, 62, 13}, true);
    row("dminField", "controlPanel", {376, 184, 44, 21});
    row("dminSpin", "controlPanel", {424, 184, 20, 25});
    row("dzLabel", "controlPanel", {375, 209, 28, 13}, true);
    row("dzField", "controlPanel", {376, 224, 44, 21});
    row("dzSpin", "controlPanel", {424, 224, 20, 25});
    row("sourceFolderCaption", "controlPanel", {0, 250, 369, 21});
    row("targetFolderCaption", "controlPanel", {446, 250, 329, 21});
    row("previewList", "controlPanel", {0, 288, 777, 113});
    row("searchAnimation", "mainWindow", {385, 112, 48, 50});
}

void TestStartState::layout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(bool, sizedToText);

    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (sizedToText) {
        // A label grows to its text when the face is wider than the Windows dialog font.
        QCOMPARE(widget->pos(), place.topLeft());
        QCOMPARE(widget->height(), place.height());
        QVERIFY(widget->width() >= place.width());
        QVERIFY(widget->width() >= widget->sizeHint().width());
        if (name == "dminLabel" || name == "dzLabel") { // whole, not under the target folder list
            QVERIFY(widget->x() + widget->width() <=
                    form_->findChild<QWidget*>("targetFolderList")->x());
        }
    } else {
        QCOMPARE(widget->geometry(), place);
    }
}

void TestStartState::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("sourceHeading") << "sourceHeading"
                                   << "Auswahl der *.igc Dateien";
    QTest::newRow("targetHeading") << "targetHeading"
                                   << "Zielverzeichnis der *.ovl Dateien";
    QTest::newRow("searchMaskLabel") << "searchMaskLabel"
                                     << "Suchmaske";
    QTest::newRow("dminLabel") << "dminLabel"
                               << "Abstand (km)";
    QTest::newRow("dzLabel") << "dzLabel"
                             << "dz (m)";
    QTest::newRow("searchMaskField") << "searchMaskField"
                                     << "*.igc";
    QTest::newRow("searchButton") << "searchButton"
                                  << "Suchen";
    QTest::newRow("selectAllButton") << "selectAllButton"
                                     << "Alle";
    QTest::newRow("refreshButton") << "refreshButton"
                                   << "Refresh";
    QTest::newRow("convertButton") << "convertButton"
                                   << "Konvertieren";
}

void TestStartState::captions() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), text);
    } else {
        QFAIL("a control without a caption");
    }
}

void TestStartState::settingsShowCommittedForms() {
    // Not the layout's "0.1" and "0": both fields were committed at creation.
    QCOMPARE(control<QLineEdit>(*form_, "dminField")->text(), QStringLiteral(" 0.100"));
    QCOMPARE(control<QLineEdit>(*form_, "dzField")->text(), QStringLiteral("     0"));
}

void TestStartState::stateAtCreation() {
    QCOMPARE(form_->dmin(), 0.1F);
    QCOMPARE(form_->dz(), 0.0F);
    QVERIFY(!form_->form().command().loadedTemplate());
    QCOMPARE(form_->foundCount(), 0);
}

void TestStartState::panelsShowFolders() {
    QCOMPARE(control<QLabel>(*form_, "sourceFolderCaption")->text(),
             QString::fromUtf8(FolderTree::unchosenCaption));
    QCOMPARE(control<QLabel>(*form_, "targetFolderCaption")->text(), testing::shownCurrentFolder());
    QCOMPARE(control<QLabel>(*form_, "targetFolderCaption")->text(), QDir::currentPath());
}

void TestStartState::focusStartsInTree() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), control(*form_, "folderTree"));
}

void TestStartState::windowCaptionAndSize() {
    QCOMPARE(form_->objectName(), QStringLiteral("mainWindow"));
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("Konvertierung von *.igc Dateien in *.ovl Dateien für Karvo"));
    QCOMPARE(form_->size(), QSize(780, 428));
    QVERIFY(!form_->windowIcon().isNull());
    QCOMPARE(form_->font().pixelSize(), 11);
}

void TestStartState::versionData() {
    prepareApplication();
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QApplication::windowIcon().availableSizes().value(0), QSize(32, 32));
}

void TestStartState::panelFollowsWindowChildrenStay() {
    // Smaller than laid out, every control keeps its place; larger, the preview and the target
    // folder list keep their distance to the window's bottom and right edge.
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* panel = control(*form_, "controlPanel");
    auto* list = control(*form_, "previewList");
    auto* folders = control(*form_, "targetFolderList");
    const QRect listPlace = list->geometry();
    const QRect foldersPlace = folders->geometry();

    for (const QSize size : {QSize(1000, 600), QSize(400, 200)}) {
        form_->resize(size);
        QTRY_COMPARE(panel->geometry(), QRect(3, 0, size.width() - 3, size.height()));
        QCOMPARE(control(*form_, "splitter")->geometry(), QRect(0, 0, 3, size.height()));
        if (size.width() < MainWindow::clientWidth) {
            QCOMPARE(list->geometry(), listPlace);
            QCOMPARE(folders->geometry(), foldersPlace);
        } else {
            QCOMPARE(panel->height() - list->geometry().bottom(),
                     MainWindow::clientHeight - listPlace.bottom());
            QCOMPARE(panel->width() - folders->geometry().right(),
                     MainWindow::clientWidth - 3 - foldersPlace.right());
        }
    }
}

void TestStartState::controlRoles() {
    QCOMPARE(control(*form_, "splitter")->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(control<QListWidget>(*form_, "fileList")->selectionMode(),
             QAbstractItemView::ExtendedSelection);

    auto* tree = control<QTreeWidget>(*form_, "folderTree");
    QCOMPARE(tree->indentation(), 19);
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(tree->topLevelItemCount(), 0);

    for (const char* name : {"refreshButton", "convertButton"}) {
        auto* button = control<QToolButton>(*form_, name);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->icon().isNull());
        // The disabled state shows the grey form, not a copy of the red glyph.
        const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        QVERIFY(normal != disabled);
    }

    for (const char* name : {"sourceHeading", "targetHeading"}) {
        QVERIFY(control(*form_, name)->font().bold());
        QCOMPARE(control(*form_, name)->font().pixelSize(), 13);
    }
    for (const char* name : {"sourceFolderCaption", "targetFolderCaption"}) {
        auto* panel = control<QLabel>(*form_, name);
        QVERIFY(panel->font().bold());
        QVERIFY(panel->alignment() & Qt::AlignLeft);
    }
}

void TestStartState::rowHeights() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* files = control<QListWidget>(*form_, "fileList");
    files->addItem(QStringLiteral("a.igc"));
    files->addItem(QStringLiteral("b.igc"));
    QCOMPARE(files->visualItemRect(files->item(1)).top() -
                 files->visualItemRect(files->item(0)).top(),
             13);
    auto* folders = control<QListWidget>(*form_, "targetFolderList");
    QVERIFY(folders->count() >= 2);
    QCOMPARE(folders->visualItemRect(folders->item(1)).top() -
                 folders->visualItemRect(folders->item(0)).top(),
             16);
    auto* preview = control<QListView>(*form_, "previewList");
    QVERIFY(preview->uniformItemSizes());
}

void TestStartState::animationHiddenAndStill() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* animation = control<SearchAnimation>(*form_, "searchAnimation");
    QVERIFY(animation != nullptr);
    QVERIFY(!animation->isVisible());
    QVERIFY(!animation->isPlaying());
}

QTEST_MAIN(TestStartState)
#include "tst_start_state.moc"
