#pragma once

#include "form/form_view.h"
#include "platform/directory.h"
#include "platform/drives.h"

#include <memory>
#include <string>
#include <vector>

namespace flugweg {

// The image a node of the folder tree shows, by its index in the window's image list.
enum class NodeImage : int {
    ClosedFolder = 0,
    HardDisk = 1,
    CdRom = 2,
    NetworkDrive = 3,
    Floppy = 4,
    OpenFolder = 5,
};

// The image of a drive of this kind; a RAM disk looks like a hard disk.
NodeImage driveImage(platform::DriveKind kind);

// A node of the drive and folder tree. Drives have no parent.
struct FolderNode {
    std::string name; // as the user knows it: "C:", "/", a folder's name; "y" for a placeholder
    std::string path; // the node's folder with a separator at its end; empty for a placeholder
    NodeImage image = NodeImage::ClosedFolder;
    bool placeholder = false; // the child a node is made with so that it offers to expand
    FolderNode* parent = nullptr;
    std::vector<std::unique_ptr<FolderNode>> children;
};

// The drive and folder tree: drives at the top, their folders below, each folder read only when
// its node is expanded. The node the user selects is the source folder that the search starts
// from and the template dialog opens in.
class FolderTree {
public:
    explicit FolderTree(FormView& view);

    // Rebuilds the top level: one node per drive with its kind's image and a placeholder child.
    // A selected node goes, and the source folder with it.
    void fill(const std::vector<platform::Drive>& drives);
    // Replaces the node's children by its folder's subfolders, read now; a selection among the
    // old children moves up to the node. A folder node then shows the open folder.
    void expanding(FolderNode& node);
    // A selection the branch hides moves to the node; a folder node shows the closed folder.
    void collapsed(FolderNode& node);
    // The user selected `node` (nullptr: none).
    void selectionChanged(const FolderNode* node);

    const FolderNode& root() const noexcept { return root_; }
    const FolderNode* selected() const noexcept { return selected_; }
    // The source folder caption before any node is chosen: the caption the window has always
    // shown there, and the folder a search then looks in.
    static constexpr const char* unchosenCaption = "Panel1";
    // What the source folder caption shows: unchosenCaption until a node is chosen, then the
    // node's folder, empty after the selection went to no node.
    const std::string& sourceFolder() const noexcept { return sourceFolder_; }
    // The folder of the node last chosen: where the template dialog starts; empty before.
    const std::string& templateStartFolder() const noexcept { return templateStartFolder_; }

private:
    void choose(const FolderNode* node);

    FormView& view_;
    FolderNode root_;
    const FolderNode* selected_ = nullptr;
    std::string sourceFolder_ = unchosenCaption;
    std::string templateStartFolder_;
};

// Whether a listed entry shows in the tree: folders that the system neither marks hidden nor
// counts as its own. Names beginning with "." are shown, though a search passes over them.
bool showsInTree(const platform::DirectoryEntry& entry);

} // namespace flugweg
