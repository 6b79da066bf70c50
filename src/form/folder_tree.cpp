/*
 * Builds the drive tree step by step: fill makes the drive nodes, each with a placeholder child,
 * and expanding swaps a node's children for the subfolders read at that moment. Parents own their
 * children, while selected_ only points into the tree, so it has to be let go before the node it
 * names is destroyed. A new selection goes through choose, which keeps both folder strings and the
 * view's caption in step.
 */
#include "form/folder_tree.h"

#include "platform/directory.h"
#include "platform/paths.h"

namespace flugweg {
namespace {

// A drive gets no parent pointer although root_ owns it; that null is how the rest of the code
// tells drives from folders. The returned reference stays good while siblings are added, because
// the vector moves only the owning pointers.
FolderNode& addNode(FolderNode& parent, std::string name, std::string path, NodeImage image,
                    bool isDrive) {
    auto node = std::make_unique<FolderNode>();
    node->name = std::move(name);
    node->path = std::move(path);
    node->image = image;
    node->parent = isDrive ? nullptr : &parent;
    auto placeholder = std::make_unique<FolderNode>();
    placeholder->name.assign(1, 'y'); // assigning the literal trips a false -Wrestrict of GCC 12
    placeholder->placeholder = true;
    placeholder->parent = node.get();
    node->children.push_back(std::move(placeholder));
    parent.children.push_back(std::move(node));
    return *parent.children.back();
}

// Walks up the parent pointers. A node is not below itself, and a null item is below nothing.
bool isBelow(const FolderNode* item, const FolderNode& node) {
    for (const FolderNode* up = item != nullptr ? item->parent : nullptr; up != nullptr;
         up = up->parent) {
        if (up == &node) {
            return true;
        }
    }
    return false;
}

} // namespace

NodeImage driveImage(platform::DriveKind kind) {
    switch (kind) {
    case platform::DriveKind::Removable:
        return NodeImage::Floppy;
    case platform::DriveKind::Network:
        return NodeImage::NetworkDrive;
    case platform::DriveKind::CdRom:
        return NodeImage::CdRom;
    case platform::DriveKind::Fixed:
    case platform::DriveKind::RamDisk:
        break;
    }
    return NodeImage::HardDisk;
}

bool showsInTree(const platform::DirectoryEntry& entry) {
    return entry.folder && !entry.hiddenAttribute && !entry.system;
}

FolderTree::FolderTree(FormView& view) : view_(view) {}

void FolderTree::fill(const std::vector<platform::Drive>& drives) {
    // Has to come before the clear, which destroys the selected node; it empties the source folder
    // too.
    if (selected_ != nullptr) {
        selectionChanged(nullptr);
    }
    root_.children.clear();
    for (const platform::Drive& drive : drives) {
        addNode(root_, drive.name, drive.root, driveImage(drive.kind), true);
    }
    view_.showFolderTree(root_);
}

void FolderTree::expanding(FolderNode& node) {
    const bool selectionBelow = isBelow(selected_, node);
    // Worked out before the clear, because the walk up needs the old nodes alive.
    if (selectionBelow) {
        selected_ = nullptr; // it goes with the old children
    }
    node.children.clear();
    // A folder that cannot be read has no subfolders to show.
    const auto entries = platform::listDirectory(node.path).value_or({});
    for (const platform::DirectoryEntry& entry : entries) {
        if (showsInTree(entry)) {
            // The parent's path already ends in a separator, so "C:\" and "Flights" give
            // "C:\Flights\".
            addNode(node, entry.name, node.path + entry.name + platform::pathSeparator,
                    NodeImage::ClosedFolder, false);
        }
    }
    view_.showSubfolders(node);
    if (selectionBelow) {
        view_.showFolderSelected(node);
        choose(&node);
    }
    // Drives keep the image of their kind; only folders switch between open and closed.
    if (node.parent != nullptr) {
        node.image = NodeImage::OpenFolder;
        view_.showNodeImage(node);
    }
}

void FolderTree::collapsed(FolderNode& node) {
    // As the system's trees do, a selection that the branch hides moves to the closed node.
    if (isBelow(selected_, node)) {
        view_.showFolderSelected(node);
        choose(&node);
    }
    if (node.parent != nullptr) {
        node.image = NodeImage::ClosedFolder;
        view_.showNodeImage(node);
    }
}

void FolderTree::selectionChanged(const FolderNode* node) {
    choose(node);
}

void FolderTree::choose(const FolderNode* node) {
    selected_ = node;
    templateStartFolder_ = node != nullptr ? node->path : std::string();
    sourceFolder_ = templateStartFolder_;
    view_.showSourceFolder(sourceFolder_);
}

} // namespace flugweg
