// What the form shows, rendered on the main window's controls.
// While the window itself changes a control, the control's reports of it are not the user's: the
// guard flags keep them from the form.
#include "form/folder_tree.h"
#include "platform/wide_text.h"
#include "win32/main_window.h"
#include "win32/track_window.h"

namespace flugweg::win32 {

HWND MainWindow::field(SettingId id) const noexcept {
    return id == SettingId::Dmin ? controls_.dminField : controls_.dzField;
}

void MainWindow::closeWindow() {
    // Posted: the event that asks for it is still running on the window's controls.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void MainWindow::showSettingText(SettingId id, const std::string& text) {
    setEditText(field(id), text);
}

void MainWindow::showSettingTextSelected(SettingId id) {
    SendMessageW(field(id), EM_SETSEL, 0, -1);
}

void MainWindow::setSettingFocus(SettingId id) {
    SetFocus(field(id));
}

void MainWindow::showFolderTree(const FolderNode& root) {
    const HWND tree = controls_.folderTree;
    quietTree_ = true;
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    showFolderNodes(TVI_ROOT, root);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
    quietTree_ = false;
}

void MainWindow::showSubfolders(const FolderNode& node) {
    const HWND tree = controls_.folderTree;
    const HTREEITEM item = itemOf(node);
    if (item == nullptr) {
        return;
    }
    // Removing a selected child moves the tree's selection: the form has decided that already.
    quietTree_ = true;
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    for (HTREEITEM child = TreeView_GetChild(tree, item); child != nullptr;
         child = TreeView_GetChild(tree, item)) {
        TreeView_DeleteItem(tree, child);
    }
    showFolderNodes(item, node);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
    quietTree_ = false;
}

void MainWindow::showNodeImage(const FolderNode& node) {
    if (const HTREEITEM item = itemOf(node)) {
        TVITEMW data{};
        data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        data.hItem = item;
        data.iImage = static_cast<int>(node.image);
        data.iSelectedImage = data.iImage;
        SendMessageW(controls_.folderTree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    }
}

void MainWindow::showFolderSelected(const FolderNode& node) {
    if (const HTREEITEM item = itemOf(node)) {
        quietTree_ = true;
        TreeView_SelectItem(controls_.folderTree, item);
        quietTree_ = false;
    }
}

void MainWindow::showSourceFolder(const std::string& folder) {
    setSourceFolderCaption(folder);
}

void MainWindow::searchStarted() {
    startSearchAnimation();
}

void MainWindow::searchProgressed() {
    // Paints (the animation, the growing list) and answers the system; input waits in the queue
    // until the search has ended.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0,
                        PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the main loop to see
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void MainWindow::searchEnded() {
    stopSearchAnimation();
}

// The form has made these changes to its list already: the list box's reports of them are not
// the user's selection (LBN_SELCHANGE follows user actions only; the flag keeps it so).
void MainWindow::fileListCleared() {
    quietList_ = true;
    clearFileList();
    quietList_ = false;
}

void MainWindow::fileEntriesAdded(std::size_t, std::span<const std::string> paths) {
    quietList_ = true;
    appendFileEntries(paths);
    quietList_ = false;
}

void MainWindow::fileEntryRemoved(std::size_t position) {
    quietList_ = true;
    removeFileEntry(static_cast<int>(position));
    quietList_ = false;
}

void MainWindow::fileEntrySelected(std::size_t position, bool selected) {
    quietList_ = true;
    setFileEntrySelected(static_cast<int>(position), selected);
    quietList_ = false;
}

void MainWindow::allFileEntriesSelected() {
    quietList_ = true;
    selectAllFiles();
    quietList_ = false;
}

void MainWindow::fileListSettled() {
    RedrawWindow(controls_.fileList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void MainWindow::showPreview(const LineBuffer& lines) {
    setPreviewLines(&lines);
}

void MainWindow::previewCompleted(const LineBuffer& lines) {
    preview_.completeLines(lines);
}

void MainWindow::showTargetFolder(const std::string& folder,
                                  std::span<const TargetFolderEntry> rows, std::size_t current) {
    directoryList_.showEntries(rows, current);
    setTargetFolderCaption(folder);
}

void MainWindow::showRefusal() {
    MessageBeep(MB_OK);
}

void MainWindow::showTrackWindow() {
    if (!trackWindow_) {
        trackWindow_ = std::make_unique<TrackWindow>(
            window_, [this] { form_->trackWindowClosed(); },
            [this](MapFormat format) { form_->saveTrackMap(format); });
    }
    const HWND track = trackWindow_->handle();
    if (!IsWindowVisible(track)) { // beside the main window where that is now
        trackWindow_->placeBesideOwner();
    }
    ShowWindow(track, SW_SHOWNORMAL);
    SetForegroundWindow(track);
}

void MainWindow::showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                                  float dZ) {
    trackWindow_->showLog(name, std::move(lines), dZ);
}

void MainWindow::setTrackPictureDz(float dZ) {
    trackWindow_->setDz(dZ);
}

void MainWindow::showTrackPictureText(const std::string& name, const std::string& text) {
    trackWindow_->showText(name, text);
}

void MainWindow::workEndedBeside() {
    PostMessageW(window_, MainWindow::workEndedMessage, 0, 0);
}

} // namespace flugweg::win32
