// The window as it starts: every control of the layout in its place, the committed settings
// and the shared state.
#include "form/main_window_layout.h"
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

// Checks a newly created window against the layout table and a set of expected start values,
// mostly by finding controls by name and reading their properties. init() makes a temporary folder
// current and then creates the window, because the target folder caption shows the current folder;
// cleanup() destroys the window and requires that no dialog was shown. layout() and captions() run
// once per row of their data functions, with the role passed as an int and looked up again in the
// table. Tests that depend on laid-out geometry, focus or visibility show the window first.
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
    // Must come before the window is created: panelsShowFolders() expects the target caption to
    // name this folder.
    QVERIFY(QDir::setCurrent(folder_.path()));
    dialogs_.clear();
    form_ = std::make_unique<MainWindow>(&dialogs_);
}

void TestStartState::cleanup() {
    // Destroyed before the check, so a dialog shown while the window goes away would fail the test
    // too.
    form_.reset();
    QVERIFY(dialogs_.shown.empty());
}

// Qt Test calls a data function before init(), so the rows may come only from the static table,
// not from form_.
void TestStartState::layout_data() {
    QTest::addColumn<int>("role");
    for (const ControlLayout& row : main_window::controls()) {
        QTest::newRow(row.name) << static_cast<int>(row.role);
    }
}

namespace {
// The settings' labels end where the target folder list begins.
bool shrinksToItsRoom(ControlRole role) {
    return role == ControlRole::dminLabel || role == ControlRole::dzLabel;
}
} // namespace

void TestStartState::layout() {
    QFETCH(int, role);
    // The row is fetched by role again, since the test data carries only the number.
    const ControlLayout& row = main_window::control(static_cast<ControlRole>(role));
    const QRect place(row.place.left, row.place.top, row.place.width, row.place.height);

    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* widget = control(*form_, row.name);
    QVERIFY2(widget != nullptr, row.name);
    // Widget geometry is relative to the parent, so the place below only means something once the
    // parent is known to be the right one.
    QCOMPARE(
        widget->parentWidget()->objectName(),
        QString::fromLatin1(row.parent == ControlParent::panel ? "controlPanel" : "mainWindow"));
    if (row.kind == ControlKind::label) {
        // A label grows to its text when the face is wider than the Windows dialog font.
        QCOMPARE(widget->pos(), place.topLeft());
        QCOMPARE(widget->height(), place.height());
        // Two lower bounds: the label is at least as wide as laid out and at least as wide as its
        // text needs. With a laid-out width of 50 and a text needing 58, 58 passes and 50 fails.
        QVERIFY(widget->width() >= place.width());
        QVERIFY(widget->width() >= widget->sizeHint().width());
        if (shrinksToItsRoom(row.role)) { // whole, not under the target folder list
            // x plus width is the first pixel after the label, so touching the list's left edge is
            // still allowed.
            QVERIFY(widget->x() + widget->width() <=
                    form_->findChild<QWidget*>("targetFolderList")->x());
        }
    } else {
        QCOMPARE(widget->geometry(), place);
    }
    const FontLook font = main_window::fontLook(row.font);
    if (shrinksToItsRoom(row.role)) { // a face too wide for the room is drawn smaller
        // Only an upper bound, because the size reached depends on how wide the installed face is.
        // A font larger than the layout's still fails.
        QVERIFY(widget->font().pixelSize() <= font.pixels);
    } else {
        QCOMPARE(widget->font().pixelSize(), font.pixels);
    }
    QCOMPARE(widget->font().bold(), font.bold);
}

void TestStartState::captions_data() {
    QTest::addColumn<int>("role");
    for (const ControlLayout& row : main_window::controls()) {
        // Rows with an empty caption get no test, so captions() can treat a control that is not a
        // label, field or button as an error.
        if (*row.caption != '\0') {
            QTest::newRow(row.name) << static_cast<int>(row.role);
        }
    }
}

void TestStartState::captions() {
    QFETCH(int, role);
    const ControlLayout& row = main_window::control(static_cast<ControlRole>(role));
    const QString text = QString::fromUtf8(row.caption);
    QWidget* widget = control(*form_, row.name);
    QVERIFY(widget != nullptr);
    // The three types have no common text() in QWidget, so the control's actual type decides which
    // one is read.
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
    // The two fields have different committed forms: dmin with three decimals, dz as a whole
    // number, both padded to six characters.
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
    // Compared with the test helper and with Qt's own current path, so the helper can't hide a
    // wrong form of the path.
    QCOMPARE(control<QLabel>(*form_, "targetFolderCaption")->text(), testing::shownCurrentFolder());
    QCOMPARE(control<QLabel>(*form_, "targetFolderCaption")->text(), QDir::currentPath());
}

void TestStartState::focusStartsInTree() {
    form_->show();
    // Waits for activation and not just exposure, because focusWidget() stays null until a window
    // of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), control(*form_, "folderTree"));
}

void TestStartState::windowCaptionAndSize() {
    QCOMPARE(form_->objectName(), QStringLiteral("mainWindow"));
    QCOMPARE(form_->windowTitle(), QString::fromUtf8(main_window::caption));
    // size() leaves out the window frame, so it can be compared with the client size directly,
    // even before the window is shown.
    QCOMPARE(form_->size(), QSize(main_window::clientWidth, main_window::clientHeight));
    QVERIFY(!form_->windowIcon().isNull());
    QCOMPARE(form_->font().pixelSize(), main_window::windowFont.pixels);
}

void TestStartState::versionData() {
    // Sets application-wide data and not data of form_, so it stays in place for the tests that
    // run afterwards.
    prepareApplication();
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    // value(0) gives an invalid size when the icon has none, so a missing icon fails the
    // comparison instead of reading past the list.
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
    // Taken before the first resize: these places are the reference for both sizes below.
    const QRect listPlace = list->geometry();
    const QRect foldersPlace = folders->geometry();

    const int splitterWidth = main_window::control(ControlRole::splitter).place.width;
    // Only the width chooses the branch below, so the height of a size must lie on the same side
    // of the start size as its width. The larger size comes first, so the smaller one also shows
    // that moved controls return to their places.
    for (const QSize size : {QSize(1000, 600), QSize(400, 200)}) {
        form_->resize(size);
        // Retried because the resize may reach the panel only after events are processed. The
        // panel takes what the splitter leaves: with a splitter 4 wide, a window of 1000 gives a
        // panel at x 4 that is 996 wide.
        QTRY_COMPARE(panel->geometry(),
                     QRect(splitterWidth, 0, size.width() - splitterWidth, size.height()));
        QCOMPARE(control(*form_, "splitter")->geometry(),
                 QRect(0, 0, splitterWidth, size.height()));
        if (size.width() < main_window::clientWidth) {
            QCOMPARE(list->geometry(), listPlace);
            QCOMPARE(folders->geometry(), foldersPlace);
        } else {
            // bottom() is the last row inside the rectangle, one less than top plus height. Both
            // sides of the comparison use it, so the offset cancels out.
            QCOMPARE(panel->height() - list->geometry().bottom(),
                     main_window::clientHeight - listPlace.bottom());
            // The list's position is relative to the panel, so the splitter's width has to come
            // off the client width to get the panel's starting width.
            QCOMPARE(panel->width() - folders->geometry().right(),
                     main_window::clientWidth - splitterWidth - foldersPlace.right());
        }
    }
}

void TestStartState::controlRoles() {
    QCOMPARE(control(*form_, "splitter")->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(control<QListWidget>(*form_, "fileList")->selectionMode(),
             QAbstractItemView::ExtendedSelection);

    auto* tree = control<QTreeWidget>(*form_, "folderTree");
    QCOMPARE(tree->indentation(), main_window::treeIndent);
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The tree has no entries until something fills it; this window has not been shown.
    QCOMPARE(tree->topLevelItemCount(), 0);

    for (const char* name : {"refreshButton", "convertButton"}) {
        auto* button = control<QToolButton>(*form_, name);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->icon().isNull());
        // The disabled state shows the grey form, not a copy of the red glyph.
        const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
        // Both states are rendered at the same size, so the images can differ only by their pixels
        // and not by their dimensions.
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
        // Alignment is a set of flags; testing the one bit leaves the vertical alignment open.
        QVERIFY(panel->alignment() & Qt::AlignLeft);
    }
}

void TestStartState::rowHeights() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* files = control<QListWidget>(*form_, "fileList");
    files->addItem(QStringLiteral("a.igc"));
    files->addItem(QStringLiteral("b.igc"));
    // The distance between the tops of two neighbouring rows includes any spacing, which the
    // height of one row would miss. That is why two items are added.
    QCOMPARE(files->visualItemRect(files->item(1)).top() -
                 files->visualItemRect(files->item(0)).top(),
             main_window::listRowHeight);
    auto* folders = control<QListWidget>(*form_, "targetFolderList");
    // item(1) is null in a list with fewer than two entries, so the count is checked before the
    // rows are measured.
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
    // Means something only in a shown window: a child of a hidden window is never visible,
    // whatever its own state.
    QVERIFY(!animation->isVisible());
    QVERIFY(!animation->isPlaying());
}

QTEST_MAIN(TestStartState)
#include "tst_start_state.moc"
