/*
 * Mirrors a tree of folder nodes in a QTreeWidget and finds the way between the two. Each item
 * stores the address of its node, and items are created in the order of the node's children, so a
 * position among siblings is the same on both sides. Looking up an item relies on that order,
 * while looking up a node just reads the stored address. The rest adapts the view: it blocks one
 * key and scrolls sideways to the current name.
 */
#include "window/source/drive_tree.h"

#include "platform/paths.h"
#include "window/dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace flugweg {
namespace {

// Room after a node's name when it is scrolled into view, for the focus frame.
constexpr int nameMargin = 8;

// Adds the whole subtree below the node. The item keeps a bare address, so the node must stay
// where it is for as long as the item is used. A placeholder gets neither path nor image: nodePath
// gives "" for it and nodeImage gives 0.
void showNode(QTreeWidgetItem* item, const FolderNode& node, const ImageList& images) {
    item->setText(0, fromPlatformPath(node.name));
    item->setData(0, nodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    if (!node.placeholder) {
        item->setData(0, nodePathRole,
                      QByteArray(node.path.data(), static_cast<qsizetype>(node.path.size())));
        setNodeImage(*item, node.image, images);
    }
    for (const auto& child : node.children) {
        showNode(new QTreeWidgetItem(item), *child, images);
    }
}

class ExpandAllKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event here, before the tree's own key handling sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Asterisk) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showFolderNodes(QTreeWidget& tree, const FolderNode& root, const ImageList& images) {
    tree.clear();
    for (const auto& drive : root.children) {
        showNode(new QTreeWidgetItem(&tree), *drive, images);
    }
}

void showChildNodes(QTreeWidgetItem& item, const FolderNode& node, const ImageList& images) {
    // takeChildren only detaches the items and passes their ownership to the caller, so they have
    // to be deleted here.
    qDeleteAll(item.takeChildren());
    for (const auto& child : node.children) {
        showNode(new QTreeWidgetItem(&item), *child, images);
    }
}

QTreeWidgetItem* itemOf(QTreeWidget& tree, const FolderNode& node) {
    // The places from the drive down; a drive's parent is the tree's invisible root.
    std::vector<int> places;
    // Climbs from the node to the top, noting one place per level, deepest first. The third folder
    // of the second drive gives {2, 1}, read backwards as top-level item 1, then child 2. The
    // topmost node is looked up among the top-level items; a root that has no item of its own adds
    // no place.
    for (const FolderNode* at = &node; at != nullptr; at = at->parent) {
        if (at->parent == nullptr) {
            for (int i = 0; i < tree.topLevelItemCount(); ++i) {
                if (nodeOf(tree.topLevelItem(i)) == at) {
                    places.push_back(i);
                    break;
                }
            }
        } else {
            const auto& siblings = at->parent->children;
            for (std::size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i].get() == at) {
                    places.push_back(static_cast<int>(i));
                    break;
                }
            }
        }
    }
    if (places.empty()) {
        return nullptr;
    }
    QTreeWidgetItem* item = tree.topLevelItem(places.back());
    for (auto place = places.rbegin() + 1; item != nullptr && place != places.rend(); ++place) {
        item = item->child(*place);
    }
    // The places are only right while items and nodes match. If the tree has not caught up with
    // the nodes, the comparison yields nullptr instead of another node's item.
    return item != nullptr && nodeOf(item) == &node ? item : nullptr;
}

FolderNode* nodeOf(const QTreeWidgetItem* item) {
    if (item == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FolderNode*>(item->data(0, nodeRole).value<quintptr>());
}

std::string nodePath(const QTreeWidgetItem* item) {
    if (item == nullptr) {
        return {};
    }
    const QByteArray path = item->data(0, nodePathRole).toByteArray();
    return {path.constData(), static_cast<std::size_t>(path.size())};
}

void setNodeImage(QTreeWidgetItem& item, NodeImage image, const ImageList& images) {
    // The enum value is the index into the image list, so it must stay below the list's size.
    item.setIcon(0, images[static_cast<std::size_t>(image)]);
    item.setData(0, nodeImageRole, static_cast<int>(image));
}

int nodeImage(const QTreeWidgetItem& item) {
    return item.data(0, nodeImageRole).toInt();
}

void refuseExpandAllKey(QTreeWidget& tree) {
    tree.installEventFilter(new ExpandAllKeyFilter(&tree));
}

void scrollTreeSideways(QTreeWidget& tree) {
    // A stretched last section would take the view's width instead of that of its contents, and
    // the only column could not grow past the view.
    tree.header()->setStretchLastSection(false);
    tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The view's own scrolling shows the column's start, which leaves a deep node's name cut
    // off; once it is done, the current node's name is brought into view.
    QObject::connect(&tree, &QTreeWidget::currentItemChanged, &tree,
                     [&tree] { QTimer::singleShot(0, &tree, [&tree] { showCurrentName(tree); }); });
}

void showCurrentName(QTreeWidget& tree) {
    const QTreeWidgetItem* current = tree.currentItem();
    if (current == nullptr) {
        return;
    }
    // The node's rectangle starts after its indentation; its expand arrow lies just before.
    const QRect node = tree.visualItemRect(current);
    const int start = node.left() - tree.indentation();
    const int end = node.left() + tree.iconSize().width() +
                    tree.fontMetrics().horizontalAdvance(current->text(0)) + nameMargin;
    QScrollBar& bar = *tree.horizontalScrollBar();
    if (start < 0) {
        bar.setValue(bar.value() + start);
    } else if (end > tree.viewport()->width()) {
        // Scrolls right just far enough for the name's end, but never past its start. In a view
        // 200 wide with start 130, an end at 234 scrolls by 34; an end at 474 would need 274, so
        // it scrolls by 130 and the name begins at the left edge.
        bar.setValue(bar.value() + std::min(start, end - tree.viewport()->width()));
    }
}

} // namespace flugweg
