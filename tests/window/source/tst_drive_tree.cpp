// The drive and folder tree: drives at the top, folders read when a node is expanded, images
// of expanded and collapsed folders, the chosen node's folder in sourceFolderCaption, "Refresh".
#include "platform/drives.h"
#include "scripted_dialogs.h"
#include "source_fixture.h"
#include "window/glyphs.h"
#include "window/main_window.h"
#include "window/source/drive_tree.h"
#include "window_helpers.h"

#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace flugweg;
using flugweg::testing::childNamed;
using flugweg::testing::childTexts;
using flugweg::testing::control;
using flugweg::testing::nodePathText;
using flugweg::testing::revealFolder;

namespace {

// Whether a node's icon is that picture of the image list.
bool shows(const QTreeWidgetItem& node, int image) {
    // QImage equality also compares the pixel format, so both pictures are brought to ARGB32
    // first; otherwise equal pixels could still count as different.
    const QImage drawn =
        node.icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    return drawn ==
           folderImageSet()[static_cast<std::size_t>(image)].convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Each test gets a fresh window over one fixture folder on disk. QtTest runs init before and
// cleanup after every test slot on this same object, so the members carry over from test to test
// and init has to set them anew.
class TestDriveTree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void topLevelHoldsTheDrives();
    void keyboardExpandsAndCollapses();
    void folderWithoutSubfoldersStopsOfferingToExpand();
    void imagesFollowExpandAndCollapse();
    void selectingShowsTheFolder();
    void collapsingMovesSelectionOutOfBranch();
    void refreshRebuildsDriveLevel();
    void expandAllKeyExpandsNothing();
    void deepFolderNamesScrollIntoView();

private:
    // Joins text only. A trailing slash in the argument is kept, which gives the form the caption
    // shows: "Flights/" becomes the root, then "/Flights/".
    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }
    QTreeWidgetItem* fixtureNode() { return revealFolder(*tree_, root_.path()); }
    // A folder of the fixture, its node read.
    QTreeWidgetItem* fixtureFolder(const QString& name);

    // Created once for the whole run, so cleanup has to empty it between tests.
    QTemporaryDir root_;
    // Declared before form_ and so destroyed after it: the window is given this object's address.
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
    // Looked up in the window by init and not owned here; both this and the caption dangle once
    // cleanup has destroyed the window.
    QTreeWidget* tree_ = nullptr;
    QLabel* sourceCaption_ = nullptr;
};

// A failed check in here makes QtTest skip the test that would have followed.
void TestDriveTree::init() {
    QVERIFY(root_.isValid());
    QDir dir(root_.path());
    // mkpath creates the parents too. Flights thus has exactly three subfolders, "empty" has none,
    // and .xcsoar is a folder hidden by its leading dot.
    for (const char* sub : {"Flights/2021", "Flights/2022/June", "Flights/empty", ".xcsoar/logs"}) {
        QVERIFY(dir.mkpath(QString::fromLatin1(sub)));
    }
    QVERIFY(testing::writeFixtureFile(path("notes.igc"), "x"));
    // A link to nothing is no folder.
    QVERIFY(QFile::link(path("gone"), path("broken")));

    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    tree_ = control<QTreeWidget>(*form_, "folderTree");
    sourceCaption_ = control<QLabel>(*form_, "sourceFolderCaption");
    QVERIFY(tree_ != nullptr && sourceCaption_ != nullptr);
}

// The window goes first, so no tree is left looking at the folder while it is deleted.
// removeRecursively takes the root itself as well, and since root_ makes it only once, it is put
// back here under the same path.
void TestDriveTree::cleanup() {
    form_.reset();
    QDir(root_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(root_.path()));
}

// Expanding the fixture's node is what reads its subfolders. The returned node belongs to the tree
// and is lost once a node above it is collapsed and expanded again, because an expansion replaces
// the children. Gives nullptr when the fixture's own node is not found.
QTreeWidgetItem* TestDriveTree::fixtureFolder(const QString& name) {
    QTreeWidgetItem* node = fixtureNode();
    if (node == nullptr) {
        return nullptr;
    }
    node->setExpanded(true);
    return childNamed(node, name);
}

void TestDriveTree::topLevelHoldsTheDrives() {
    const std::vector<platform::Drive> drives = platform::listDrives();
    QCOMPARE(tree_->topLevelItemCount(), static_cast<int>(drives.size()));
    // Node i is held against drive i, so the tree must keep the order of listDrives as well as its
    // content.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = tree_->topLevelItem(i);
        const platform::Drive& drive = drives[static_cast<std::size_t>(i)];
        QCOMPARE(node->text(0), QString::fromStdString(drive.name));
        QCOMPARE(nodePath(node), drive.root);
        QCOMPARE(nodeImage(*node), int(driveImage(drive.kind)));
        // The single child "y" is a placeholder: it makes the node expandable before any folder
        // has been read.
        QCOMPARE(childTexts(node), QStringList{QStringLiteral("y")});
        QVERIFY(!node->isExpanded());
    }
    QCOMPARE(tree_->topLevelItem(0)->text(0), QStringLiteral("/"));
    QCOMPARE(sourceCaption_->text(),
             QString::fromUtf8(FolderTree::unchosenCaption)); // nothing selected yet
}

void TestDriveTree::keyboardExpandsAndCollapses() {
    QTreeWidgetItem* flights = fixtureFolder(QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    tree_->setFocus();
    // The arrow keys act on the current item, so it is set before they are sent.
    tree_->setCurrentItem(flights);
    QTest::keyClick(tree_, Qt::Key_Right);
    QVERIFY(flights->isExpanded());
    // The placeholder "y" is gone and the names read from disk stand in its place; the comparison
    // includes their order.
    QCOMPARE(childTexts(flights), (QStringList{"2021", "2022", "empty"}));
    QCOMPARE(nodeImage(*flights), int(NodeImage::OpenFolder));
    QTest::keyClick(tree_, Qt::Key_Left);
    QVERIFY(!flights->isExpanded());
    QCOMPARE(nodeImage(*flights), int(NodeImage::ClosedFolder));
}

void TestDriveTree::folderWithoutSubfoldersStopsOfferingToExpand() {
    QTreeWidgetItem* flights = fixtureFolder(QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    flights->setExpanded(true);
    QTreeWidgetItem* empty = childNamed(flights, QStringLiteral("empty"));
    QVERIFY(empty != nullptr);
    QCOMPARE(empty->childCount(), 1); // the placeholder: it offers to expand

    empty->setExpanded(true);
    QCOMPARE(empty->childCount(), 0);
    // Qt reports children for a node with the ShowIndicator policy even when it has none, so the
    // arrow disappears only if the node is childless and the policy is another one. Both are
    // checked.
    QVERIFY(!tree_->model()->hasChildren(tree_->indexFromItem(empty)));
    QVERIFY(empty->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator);
    QCOMPARE(nodeImage(*empty), int(NodeImage::OpenFolder));
}

void TestDriveTree::imagesFollowExpandAndCollapse() {
    // Taken before fixtureNode opens the way down to the fixture, so these are the images of
    // untouched drives.
    std::vector<int> before;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        before.push_back(nodeImage(*tree_->topLevelItem(i)));
    }
    QTreeWidgetItem* drive = fixtureNode();
    // Which drive holds the temporary folder depends on the machine, so it is found by climbing
    // from the fixture to the node without a parent.
    while (drive->parent() != nullptr) {
        drive = drive->parent();
    }
    const int image = before[static_cast<std::size_t>(tree_->indexOfTopLevelItem(drive))];
    QVERIFY(drive->isExpanded());
    QCOMPARE(nodeImage(*drive), image); // drives keep their image both ways
    // nodeImage gives the number kept for the node, shows compares the picture actually drawn; the
    // two could disagree.
    QVERIFY(shows(*drive, image));
    drive->setExpanded(false);
    QCOMPARE(nodeImage(*drive), image);

    // Fetched only now: the drive was collapsed above, and opening it again replaces the nodes
    // below it.
    QTreeWidgetItem* flights = fixtureFolder(QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    QCOMPARE(nodeImage(*flights), int(NodeImage::ClosedFolder));
    QVERIFY(shows(*flights, int(NodeImage::ClosedFolder)));
    flights->setExpanded(true);
    QCOMPARE(nodeImage(*flights), int(NodeImage::OpenFolder));
    QVERIFY(shows(*flights, int(NodeImage::OpenFolder)));
    flights->setExpanded(false);
    QCOMPARE(nodeImage(*flights), int(NodeImage::ClosedFolder));
    QVERIFY(shows(*flights, int(NodeImage::ClosedFolder)));
    // The children stay until the next expansion replaces them.
    QCOMPARE(childTexts(flights), (QStringList{"2021", "2022", "empty"}));
}

void TestDriveTree::selectingShowsTheFolder() {
    // The drive by a click, as the user picks it: its root with one separator.
    QTreeWidgetItem* first = tree_->topLevelItem(0);
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualItemRect(first).center());
    QCOMPARE(sourceCaption_->text(), QString::fromStdString(nodePath(first)));
    QCOMPARE(sourceCaption_->text(), QStringLiteral("/"));

    QTreeWidgetItem* flights = fixtureFolder(QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    flights->setExpanded(true);
    QTreeWidgetItem* y2022 = childNamed(flights, QStringLiteral("2022"));
    y2022->setExpanded(true);
    QTreeWidgetItem* june = childNamed(y2022, QStringLiteral("June"));
    tree_->setCurrentItem(june);
    QCOMPARE(sourceCaption_->text(), path(QStringLiteral("Flights/2022/June/")));
    QCOMPARE(nodePathText(june), sourceCaption_->text());

    // A folder with a leading dot is listed and can be chosen like the others.
    tree_->setCurrentItem(fixtureFolder(QStringLiteral(".xcsoar")));
    QCOMPARE(sourceCaption_->text(), path(QStringLiteral(".xcsoar/")));

    // clearSelection leaves the current item where it is, so the caption must follow the selection
    // and not the current item.
    tree_->clearSelection(); // no node: no folder
    QCOMPARE(sourceCaption_->text(), QString());
}

void TestDriveTree::collapsingMovesSelectionOutOfBranch() {
    QTreeWidgetItem* flights = fixtureFolder(QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    flights->setExpanded(true);
    tree_->setCurrentItem(childNamed(flights, QStringLiteral("2021")));
    QCOMPARE(sourceCaption_->text(), path(QStringLiteral("Flights/2021/")));

    // The selected node 2021 disappears from view here, so the selection has to pass to the folder
    // being closed. Were it to stay on the child, the next expansion would delete the selected
    // node.
    flights->setExpanded(false);
    QCOMPARE(tree_->selectedItems(), QList<QTreeWidgetItem*>{flights});
    QCOMPARE(sourceCaption_->text(), path(QStringLiteral("Flights/")));
    flights->setExpanded(true); // replaces the children; nothing selected is lost
    QCOMPARE(tree_->selectedItems(), QList<QTreeWidgetItem*>{flights});
}

void TestDriveTree::refreshRebuildsDriveLevel() {
    QTreeWidgetItem* flights = fixtureFolder(QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    flights->setExpanded(true);
    tree_->setCurrentItem(flights);
    QCOMPARE(sourceCaption_->text(), path(QStringLiteral("Flights/")));
    const int drives = tree_->topLevelItemCount();

    QTest::mouseClick(control<QToolButton>(*form_, "refreshButton"), Qt::LeftButton);
    QCOMPARE(tree_->topLevelItemCount(), drives);
    // Each drive is back to its lone placeholder, so the folders read earlier are dropped. The
    // flights pointer no longer belongs to a node of the tree and must not be used from here on.
    for (int i = 0; i < drives; ++i) {
        QVERIFY(!tree_->topLevelItem(i)->isExpanded());
        QCOMPARE(childTexts(tree_->topLevelItem(i)), QStringList{QStringLiteral("y")});
    }
    QVERIFY(tree_->selectedItems().isEmpty());
    QCOMPARE(sourceCaption_->text(), QString()); // the selection went to no node
}

void TestDriveTree::expandAllKeyExpandsNothing() {
    QTreeWidgetItem* node = fixtureNode();
    // Opening and closing once leaves real children under the collapsed node. Without this, the
    // key would find only the placeholder, and Flights could not be checked below.
    node->setExpanded(true);
    node->setExpanded(false);
    tree_->setFocus();
    tree_->setCurrentItem(node);
    // In a plain Qt tree view, the asterisk expands everything below the current item, which here
    // would read whole folder trees from disk.
    QTest::keyClick(tree_, Qt::Key_Asterisk);
    QVERIFY(!node->isExpanded());
    QTreeWidgetItem* flights = childNamed(node, QStringLiteral("Flights"));
    QVERIFY(flights != nullptr);
    QVERIFY(!flights->isExpanded());
    // Still the placeholder, so Flights was not even read.
    QCOMPARE(childTexts(flights), QStringList{QStringLiteral("y")});
}

void TestDriveTree::deepFolderNamesScrollIntoView() {
    const QString name = QStringLiteral("Streckenflug Wasserkuppe bis Hesselberg");
    // Made before June is expanded for the first time, since a folder's children are read at that
    // moment.
    QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("Flights/2022/June/") + name));
    QTreeWidgetItem* june = revealFolder(*tree_, path(QStringLiteral("Flights/2022/June")));
    QVERIFY(june != nullptr);
    june->setExpanded(true);
    QTreeWidgetItem* deep = childNamed(june, name);
    QVERIFY(deep != nullptr);
    tree_->scrollToItem(deep);

    // The column is as wide as its widest row, and the view scrolls sideways to show it.
    const int textEnd =
        tree_->visualItemRect(deep).left() + tree_->fontMetrics().horizontalAdvance(name);
    QTRY_VERIFY(tree_->columnWidth(0) > tree_->viewport()->width());
    QVERIFY(tree_->horizontalScrollBar()->maximum() > 0);
    tree_->horizontalScrollBar()->setValue(tree_->horizontalScrollBar()->maximum());
    // At the far right no part of the column may remain out of view: with a column of 500 and a
    // viewport of 300 the bar must reach 200, as 500 - 200 = 300 just fits.
    QVERIFY(tree_->columnWidth(0) - tree_->horizontalScrollBar()->value() <=
            tree_->viewport()->width());
    QVERIFY(textEnd <= tree_->columnWidth(0));

    // Choosing a node scrolls its name into view; choosing a drive scrolls back to the start.
    QScrollBar& bar = *tree_->horizontalScrollBar();
    // Back at the start, so that a value above 0 below can come only from choosing the node.
    bar.setValue(0);
    tree_->setCurrentItem(deep);
    // Its expand arrow shows, and its whole name unless the arrow then stands at the left edge.
    const auto nameShows = [&] {
        // The item's rectangle begins after the indentation, and the arrow stands in the last
        // indentation step before it.
        const int start = tree_->visualItemRect(deep).left() - tree_->indentation();
        const int end = tree_->visualItemRect(deep).left() + tree_->iconSize().width() +
                        tree_->fontMetrics().horizontalAdvance(name);
        // With a viewport of 300, an indentation of 20, an icon of 16 and a name of 260, a left
        // edge of 40 gives start 20 and end 316, which fails. Scrolled 20 further, start is 0 and
        // end 296, which passes. A longer name may be cut off on the right, but only at start 0.
        return start >= 0 && (start == 0 || end <= tree_->viewport()->width());
    };
    QTRY_VERIFY(bar.value() > 0);
    QVERIFY(nameShows());
    tree_->setCurrentItem(tree_->topLevelItem(0));
    QTRY_COMPARE(bar.value(), 0);
}

// Supplies main with a QApplication and runs the private slots in the order of their declaration.
// The moc file is included after it because the Q_OBJECT class is defined in this source and not
// in a header.
QTEST_MAIN(TestDriveTree)
#include "tst_drive_tree.moc"
