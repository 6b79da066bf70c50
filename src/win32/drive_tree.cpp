// TreeView1: the drives and, below them, their folders, read when a node is expanded.
#include "images/window_images.h"
#include "platform/directory.h"
#include "platform/drives.h"
#include "platform/wide_text.h"
#include "win32/form1.h"

#include <cctype>
#include <vector>

namespace flugweg::win32 {
namespace {

// The child every drive and folder starts with, so that the tree offers to expand it.
constexpr wchar_t placeholderText[] = L"y";

HTREEITEM addNode(HWND tree, HTREEITEM parent, const std::wstring& text, int image) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    const auto node = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    TVINSERTSTRUCTW placeholder{};
    placeholder.hParent = node;
    placeholder.hInsertAfter = TVI_LAST;
    placeholder.item.mask = TVIF_TEXT;
    placeholder.item.pszText = const_cast<wchar_t*>(placeholderText);
    SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&placeholder));
    return node;
}

void setImage(HWND tree, HTREEITEM node, int image) {
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = node;
    item.iImage = image;
    item.iSelectedImage = image;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

std::wstring nodeText(HWND tree, HTREEITEM node) {
    wchar_t buffer[MAX_PATH + 1] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = node;
    item.pszText = buffer;
    item.cchTextMax = MAX_PATH + 1;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

} // namespace

void TForm1::FillDriveTree() {
    SendMessageW(TreeView1, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(TreeView1);
    for (const platform::Drive& drive : platform::listDrives()) {
        addNode(TreeView1, TVI_ROOT, platform::toWide(drive.name), images::driveImage(drive.kind));
    }
    SendMessageW(TreeView1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(TreeView1, nullptr, TRUE);
}

namespace {

bool sameDrive(const std::string& path, const platform::Drive& drive) {
    return !path.empty() && !drive.name.empty() &&
           std::toupper(static_cast<unsigned char>(path.front())) ==
               std::toupper(static_cast<unsigned char>(drive.name.front()));
}

} // namespace

void TForm1::fillDriveComboBox() {
    const std::vector<platform::Drive> drives = platform::listDrives();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::wstring text = platform::toWide(drives[i].name);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = static_cast<INT_PTR>(i);
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.iImage = images::driveImage(drives[i].kind);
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

void TForm1::AddSubfolders(HTREEITEM node) {
    const auto entries = platform::listDirectory(NodePath(node)).value_or({});
    for (const platform::DirectoryEntry& entry : entries) {
        if (entry.folder && !entry.hiddenAttribute && !entry.system) {
            addNode(TreeView1, node, platform::toWide(entry.name), images::ClosedFolderImage);
        }
    }
}

std::string TForm1::NodePath(HTREEITEM node) const {
    std::wstring path;
    for (HTREEITEM at = node; at != nullptr; at = TreeView_GetParent(TreeView1, at)) {
        path.insert(0, nodeText(TreeView1, at) + L'\\');
    }
    return platform::toUtf8(path);
}

void TForm1::TreeView1Expanding(HTREEITEM node) {
    SendMessageW(TreeView1, WM_SETREDRAW, FALSE, 0);
    for (HTREEITEM child = TreeView_GetChild(TreeView1, node); child != nullptr;
         child = TreeView_GetChild(TreeView1, node)) {
        TreeView_DeleteItem(TreeView1, child);
    }
    AddSubfolders(node);
    if (TreeView_GetParent(TreeView1, node) != nullptr) {
        setImage(TreeView1, node, images::OpenFolderImage);
    }
    SendMessageW(TreeView1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(TreeView1, nullptr, TRUE);
}

void TForm1::TreeView1Collapsed(HTREEITEM node) {
    if (TreeView_GetParent(TreeView1, node) != nullptr) {
        setImage(TreeView1, node, images::ClosedFolderImage);
    }
}

void TForm1::TreeView1Change(HTREEITEM node) {
    // The source folder; the form logic also makes it the template dialog's start folder.
    setPanel1Caption(node != nullptr ? NodePath(node) : std::string());
}

} // namespace flugweg::win32
