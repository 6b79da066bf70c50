#pragma once

#include "form/folder_tree.h"

#include <QIcon>
#include <QString>
#include <array>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace flugweg {

// The drive and folder tree `folderTree` as the form's FolderTree has it: one item per node,
// placeholders included, each keeping its node.

using ImageList = std::array<QIcon, 6>;

// What an item keeps beside its text.
inline constexpr int nodePathRole = Qt::UserRole;      // QByteArray: the node's folder
inline constexpr int nodeImageRole = Qt::UserRole + 1; // int: the index of its image
inline constexpr int nodeRole = Qt::UserRole + 2;      // the FolderNode it shows

// Rebuilds the tree's items from the children of `root`.
void showFolderNodes(QTreeWidget& tree, const FolderNode& root, const ImageList& images);
// Replaces the children of `item` by those of `node`.
void showChildNodes(QTreeWidgetItem& item, const FolderNode& node, const ImageList& images);

// The item that shows `node`, found by the node's place among its siblings.
QTreeWidgetItem* itemOf(QTreeWidget& tree, const FolderNode& node);
// The node an item shows; nullptr for none.
FolderNode* nodeOf(const QTreeWidgetItem* item);

// The folder of the item's node with one separator at its end; "" for no item.
std::string nodePath(const QTreeWidgetItem* item);

void setNodeImage(QTreeWidgetItem& item, NodeImage image, const ImageList& images);
int nodeImage(const QTreeWidgetItem& item);

// Takes the "*" key from the tree: it would expand every folder below a node in one go, and
// read a whole disk (or loop through links) while the window stands still.
void refuseExpandAllKey(QTreeWidget& tree);

// Lets the tree grow wider than its view, with a scroll bar below, and keeps the current node's
// name in view: deep folders are not cut off at the right edge.
void scrollTreeSideways(QTreeWidget& tree);

// Scrolls the tree sideways so that the current node's name shows, as far as it fits.
void showCurrentName(QTreeWidget& tree);

} // namespace flugweg
