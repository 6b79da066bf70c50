#pragma once

#include "platform/directory.h"
#include "platform/drives.h"

#include <QIcon>
#include <QString>
#include <array>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace flugweg {

// The drive and folder tree `TreeView1`: drives at the top, their folders below, each folder
// read only when its node is expanded.

using ImageList = std::array<QIcon, 6>;

// What a node keeps beside its text.
inline constexpr int nodePathRole = Qt::UserRole;      // QByteArray: NodePath in platform form
inline constexpr int nodeImageRole = Qt::UserRole + 1; // int: the index of its ImageList1 image

// The one child a node is created with, so that it offers to expand before it was read.
inline const QString placeholderText = QStringLiteral("y");

// Whether a listed entry appears in the tree: folders that the system neither marks hidden
// nor counts as its own. Names beginning with "." are shown, though a search passes over them.
bool showsInTree(const platform::DirectoryEntry& entry);

// Rebuilds the top level: one node per drive, named as the user knows it, with its root as
// NodePath and a placeholder child.
void fillDriveTree(QTreeWidget& tree, const std::vector<platform::Drive>& drives,
                   const ImageList& images);

// Adds a child per folder that `node`'s folder shows in the tree, in name order, each with
// the closed folder image and a placeholder child. A folder that cannot be read adds none.
void addSubfolders(QTreeWidgetItem& node, const ImageList& images);

// Deletes every child of `node` (the placeholder or subfolders read before) and reads its
// subfolders anew. A node left without children no longer offers to expand.
void replaceSubfolders(QTreeWidgetItem& node, const ImageList& images);

// The folder of a node with one separator at its end: its drive's root, then the name of
// every folder node down to it, each followed by a separator. "" for no node.
std::string nodePath(const QTreeWidgetItem* node);

void setNodeImage(QTreeWidgetItem& node, int image, const ImageList& images);
int nodeImage(const QTreeWidgetItem& node);

// Whether `item` lies somewhere below `node`.
bool isBelow(const QTreeWidgetItem* item, const QTreeWidgetItem& node);

// Takes the "*" key from the tree: it would expand every folder below a node in one go, and
// read a whole disk (or loop through links) while the window stands still.
void refuseExpandAllKey(QTreeWidget& tree);

// Lets the tree grow wider than its view, with a scroll bar below, and keeps the current node's
// name in view: deep folders are not cut off at the right edge.
void scrollTreeSideways(QTreeWidget& tree);

// Scrolls the tree sideways so that the current node's name shows, as far as it fits.
void showCurrentName(QTreeWidget& tree);

} // namespace flugweg
