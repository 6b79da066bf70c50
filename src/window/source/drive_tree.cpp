#include "window/source/drive_tree.h"

#include "platform/paths.h"
#include "window/dialogs.h"
#include "window/glyphs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace flugweg {
namespace {

// Room after a node's name when it is scrolled into view, for the focus frame.
constexpr int nameMargin = 8;

QTreeWidgetItem* addNode(QTreeWidgetItem* node, const std::string& name, const std::string& path,
                         int image, const ImageList& images) {
    node->setText(0, fromPlatformPath(name));
    node->setData(0, nodePathRole, QByteArray(path.data(), static_cast<qsizetype>(path.size())));
    setNodeImage(*node, image, images);
    new QTreeWidgetItem(node, QStringList{placeholderText});
    return node;
}

class ExpandAllKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Asterisk) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool showsInTree(const platform::DirectoryEntry& entry) {
    return entry.folder && !entry.hiddenAttribute && !entry.system;
}

void fillDriveTree(QTreeWidget& tree, const std::vector<platform::Drive>& drives,
                   const ImageList& images) {
    tree.clear();
    for (const platform::Drive& drive : drives) {
        addNode(new QTreeWidgetItem(&tree), drive.name, drive.root, driveImage(drive.kind), images);
    }
}

void addSubfolders(QTreeWidgetItem& node, const ImageList& images) {
    const std::string folder = nodePath(&node);
    std::error_code error;
    for (const platform::DirectoryEntry& entry : platform::listDirectory(folder, error)) {
        if (showsInTree(entry)) {
            addNode(new QTreeWidgetItem(&node), entry.name,
                    folder + entry.name + platform::pathSeparator, ClosedFolderImage, images);
        }
    }
}

void replaceSubfolders(QTreeWidgetItem& node, const ImageList& images) {
    qDeleteAll(node.takeChildren());
    addSubfolders(node, images);
}

std::string nodePath(const QTreeWidgetItem* node) {
    if (node == nullptr) {
        return {};
    }
    const QByteArray path = node->data(0, nodePathRole).toByteArray();
    return {path.constData(), static_cast<std::size_t>(path.size())};
}

void setNodeImage(QTreeWidgetItem& node, int image, const ImageList& images) {
    node.setIcon(0, images[static_cast<std::size_t>(image)]);
    node.setData(0, nodeImageRole, image);
}

int nodeImage(const QTreeWidgetItem& node) {
    return node.data(0, nodeImageRole).toInt();
}

bool isBelow(const QTreeWidgetItem* item, const QTreeWidgetItem& node) {
    for (const QTreeWidgetItem* up = item != nullptr ? item->parent() : nullptr; up != nullptr;
         up = up->parent()) {
        if (up == &node) {
            return true;
        }
    }
    return false;
}

void refuseExpandAllKey(QTreeWidget& tree) {
    tree.installEventFilter(new ExpandAllKeyFilter(&tree));
}

void scrollTreeSideways(QTreeWidget& tree) {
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
        bar.setValue(bar.value() + std::min(start, end - tree.viewport()->width()));
    }
}

} // namespace flugweg
