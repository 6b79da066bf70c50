// folderTree shows the form's drive and folder tree; targetDriveBox the drives of the target.
// Each tree item carries its FolderNode in lParam, so that an event names the form's node.
#include "form/folder_tree.h"
#include "platform/drives.h"
#include "platform/wide_text.h"
#include "win32/main_window.h"

#include <optional>
#include <vector>

namespace flugweg::win32 {
namespace {

// Stores the node's address in the item, so the node must stay alive and in place as long as the
// item can be asked for it. The tree view copies the text during the call, which is why a local
// string is enough.
HTREEITEM insertNode(HWND tree, HTREEITEM parent, const FolderNode& node) {
    const std::wstring text = platform::toWide(node.name);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = static_cast<int>(node.image);
    // Without an image of its own for the selected state, the item would change its picture when
    // selected.
    insert.item.iSelectedImage = insert.item.iImage;
    insert.item.lParam = reinterpret_cast<LPARAM>(&node);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

} // namespace

// Gives null for no item, and also when the query fails, because the zeroed structure then keeps
// its null lParam.
FolderNode* MainWindow::nodeOf(HWND tree, HTREEITEM item) {
    if (item == nullptr) {
        return nullptr;
    }
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return reinterpret_cast<FolderNode*>(data.lParam);
}

// Adds everything below the node, depth first and in the order of its children. The node itself is
// not added: the parent passed in must already be its item, or the root for top-level nodes.
void MainWindow::showFolderNodes(HTREEITEM parent, const FolderNode& node) {
    for (const auto& child : node.children) {
        const HTREEITEM item = insertNode(controls_.folderTree, parent, *child);
        showFolderNodes(item, *child);
    }
}

HTREEITEM MainWindow::itemOf(const FolderNode& node) const {
    // Down from the top along the node's ancestors (a drive has none): one level's siblings per
    // step.
    std::vector<const FolderNode*> path;
    // Collected from the node upwards and then walked in reverse: for a folder B in A on drive C
    // the path holds B, A, C, and the search goes C, A, B.
    for (const FolderNode* at = &node; at != nullptr; at = at->parent) {
        path.push_back(at);
    }
    HTREEITEM item = TVI_ROOT;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        HTREEITEM child = item == TVI_ROOT ? TreeView_GetRoot(controls_.folderTree)
                                           : TreeView_GetChild(controls_.folderTree, item);
        // Nodes are matched by address, not by name, so an equal copy of a node is not found.
        while (child != nullptr && nodeOf(controls_.folderTree, child) != *step) {
            child = TreeView_GetNextSibling(controls_.folderTree, child);
        }
        // A missing level ends the search, as nothing below it can be in the tree either.
        if (child == nullptr) {
            return nullptr;
        }
        item = child;
    }
    return item == TVI_ROOT ? nullptr : item;
}

void MainWindow::onFolderExpanding(HTREEITEM node) {
    if (FolderNode* folder = nodeOf(controls_.folderTree, node)) {
        form_->tree().expanding(*folder);
    }
}

void MainWindow::onFolderCollapsed(HTREEITEM node) {
    if (FolderNode* folder = nodeOf(controls_.folderTree, node)) {
        form_->tree().collapsed(*folder);
    }
}

void MainWindow::onFolderSelected(HTREEITEM node) {
    // Unlike expanding and collapsing, a selection without a node is passed on, as null.
    form_->tree().selectionChanged(nodeOf(controls_.folderTree, node));
}

// Adds to whatever the box already holds. Each row's index is the drive's position in the list,
// which setTargetDrive relies on to select by index.
void MainWindow::fillDriveComboBox() {
    const std::vector<platform::Drive> drives = platform::listDrives();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::wstring text = platform::toWide(drives[i].name);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = static_cast<INT_PTR>(i);
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.iImage = static_cast<int>(driveImage(drives[i].kind));
        item.iSelectedImage = item.iImage;
        SendMessageW(controls_.targetDriveBox, CBEM_INSERTITEMW, 0,
                     reinterpret_cast<LPARAM>(&item));
    }
}

void MainWindow::setTargetDrive(const std::string& path) {
    // A path on none of the listed drives leaves the selection as it was. Setting it by message
    // sends no selection-change notification back to the window.
    if (const std::optional<std::size_t> drive =
            platform::driveHolding(platform::listDrives(), path)) {
        SendMessageW(controls_.targetDriveBox, CB_SETCURSEL, *drive, 0);
    }
}

} // namespace flugweg::win32
