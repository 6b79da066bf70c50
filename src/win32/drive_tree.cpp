// TreeView1 shows the form's drive and folder tree; DriveComboBox2 the drives of the target.
// Each tree item carries its FolderNode in lParam, so that an event names the form's node.
#include "form/folder_tree.h"
#include "platform/drives.h"
#include "platform/wide_text.h"
#include "win32/form1.h"

#include <cctype>
#include <vector>

namespace flugweg::win32 {
namespace {

HTREEITEM insertNode(HWND tree, HTREEITEM parent, const FolderNode& node) {
    const std::wstring text = platform::toWide(node.name);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = static_cast<int>(node.image);
    insert.item.iSelectedImage = insert.item.iImage;
    insert.item.lParam = reinterpret_cast<LPARAM>(&node);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool sameDrive(const std::string& path, const platform::Drive& drive) {
    return !path.empty() && !drive.name.empty() &&
           std::toupper(static_cast<unsigned char>(path.front())) ==
               std::toupper(static_cast<unsigned char>(drive.name.front()));
}

} // namespace

FolderNode* TForm1::nodeOf(HWND tree, HTREEITEM item) {
    if (item == nullptr) {
        return nullptr;
    }
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return reinterpret_cast<FolderNode*>(data.lParam);
}

void TForm1::showFolderNodes(HTREEITEM parent, const FolderNode& node) {
    for (const auto& child : node.children) {
        const HTREEITEM item = insertNode(TreeView1, parent, *child);
        showFolderNodes(item, *child);
    }
}

HTREEITEM TForm1::itemOf(const FolderNode& node) const {
    // Down from the top along the node's ancestors (a drive has none): one level's siblings per
    // step.
    std::vector<const FolderNode*> path;
    for (const FolderNode* at = &node; at != nullptr; at = at->parent) {
        path.push_back(at);
    }
    HTREEITEM item = TVI_ROOT;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        HTREEITEM child =
            item == TVI_ROOT ? TreeView_GetRoot(TreeView1) : TreeView_GetChild(TreeView1, item);
        while (child != nullptr && nodeOf(TreeView1, child) != *step) {
            child = TreeView_GetNextSibling(TreeView1, child);
        }
        if (child == nullptr) {
            return nullptr;
        }
        item = child;
    }
    return item == TVI_ROOT ? nullptr : item;
}

void TForm1::TreeView1Expanding(HTREEITEM node) {
    if (FolderNode* folder = nodeOf(TreeView1, node)) {
        form_->tree().expanding(*folder);
    }
}

void TForm1::TreeView1Collapsed(HTREEITEM node) {
    if (FolderNode* folder = nodeOf(TreeView1, node)) {
        form_->tree().collapsed(*folder);
    }
}

void TForm1::TreeView1Change(HTREEITEM node) {
    form_->tree().selectionChanged(nodeOf(TreeView1, node));
}

void TForm1::fillDriveComboBox() {
    const std::vector<platform::Drive> drives = platform::listDrives();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::wstring text = platform::toWide(drives[i].name);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = static_cast<INT_PTR>(i);
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.iImage = static_cast<int>(driveImage(drives[i].kind));
        item.iSelectedImage = item.iImage;
        SendMessageW(DriveComboBox2, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    setTargetDrive(directoryList_.folder());
}

void TForm1::setTargetDrive(const std::string& path) {
    const std::vector<platform::Drive> drives = platform::listDrives();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (sameDrive(path, drives[i])) {
            SendMessageW(DriveComboBox2, CB_SETCURSEL, i, 0);
            return;
        }
    }
}

} // namespace flugweg::win32
