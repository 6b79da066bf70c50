/*
 * Carries out the form's requests on the main window: dialogs, setting fields, folder tree, file
 * list, preview and track window. Changes that could move the tree's selection, the list's
 * selection or the focus are made while a quiet flag of window_ is set, so that the notices they
 * cause are not taken for the user's actions. Requests that must wait for the running event to
 * finish are posted. The track window is made by the first openTrackPicture, which has to come
 * before the calls that show something in it.
 */
#include "win32/win32_view.h"

#include "form/folder_tree.h"
#include "platform/wide_text.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"
#include "win32/track_window.h"

namespace flugweg::win32 {

HWND Win32View::field(SettingId id) const {
    // Every id other than Dmin leads to the dZ field, so a new setting needs a case of its own
    // here.
    return id == SettingId::Dmin ? window_.dminField : window_.dzField;
}

std::optional<std::string> Win32View::openTemplate(const std::string& startFolder) {
    return openTemplateDialog(window_.mainWindow, startFolder);
}

std::optional<std::string> Win32View::saveOverlay(const std::string& proposedName,
                                                  const std::string& startFolder) {
    return saveOverlayDialog(window_.mainWindow, proposedName, startFolder);
}

void Win32View::errorMessage(const std::string& text) {
    win32::errorMessage(window_.mainWindow, text);
}

void Win32View::information(const std::string& text) {
    informationMessage(window_.mainWindow, text);
}

bool Win32View::question(const std::string& text) {
    return questionMessage(text);
}

void Win32View::problem(SettingId id, const std::string& text) {
    // The box takes the focus from the field and gives it back when it closes; neither move may
    // commit a field again while this commit is running.
    const bool wasQuiet = window_.quietFields_;
    window_.quietFields_ = true;
    problemMessage(window_.mainWindow, text);
    // Still under the flag, since this move of the focus could set off a commit just as the box
    // does.
    SetFocus(field(id));
    // Puts back the earlier value instead of false, so that a call made during an already quiet
    // stretch does not end it too soon.
    window_.quietFields_ = wasQuiet;
}

void Win32View::closeWindow() {
    // Posted: the event that asks for it is still running on the window's controls.
    PostMessageW(window_.mainWindow, WM_CLOSE, 0, 0);
}

std::string Win32View::settingText(SettingId id) {
    return window_.editText(field(id));
}

void Win32View::showSettingText(SettingId id, const std::string& text) {
    window_.setEditText(field(id), text);
}

void Win32View::selectSettingText(SettingId id) {
    // From 0 to -1 selects the whole text, so that typing replaces it.
    SendMessageW(field(id), EM_SETSEL, 0, -1);
}

void Win32View::showFolderTree(const FolderNode& root) {
    const HWND tree = window_.folderTree;
    window_.quietTree_ = true;
    // Drawing is off during the rebuild, so the tree is not repainted for each node; the
    // InvalidateRect after switching it on again shows the result in one go.
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    window_.showFolderNodes(TVI_ROOT, root);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
    window_.quietTree_ = false;
}

void Win32View::showSubfolders(const FolderNode& node) {
    const HWND tree = window_.folderTree;
    const HTREEITEM item = window_.itemOf(node);
    // A node without an item in the tree has nothing to refresh.
    if (item == nullptr) {
        return;
    }
    // Removing a selected child moves the tree's selection: the form has decided that already.
    window_.quietTree_ = true;
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    // Asks for the first child anew each round, because the item just deleted can no longer lead
    // to its next sibling.
    for (HTREEITEM child = TreeView_GetChild(tree, item); child != nullptr;
         child = TreeView_GetChild(tree, item)) {
        TreeView_DeleteItem(tree, child);
    }
    // Only after the old children are gone, or they would stand beside the new ones.
    window_.showFolderNodes(item, node);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
    window_.quietTree_ = false;
}

void Win32View::showNodeImage(const FolderNode& node) {
    if (const HTREEITEM item = window_.itemOf(node)) {
        TVITEMW data{};
        // Both images are set, as the tree draws a selected item with the second one; otherwise
        // the old image would stay while the node is selected.
        data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        data.hItem = item;
        // The enumerator's value serves as the index into the tree's image list, so the two orders
        // must agree.
        data.iImage = static_cast<int>(node.image);
        data.iSelectedImage = data.iImage;
        SendMessageW(window_.folderTree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    }
}

void Win32View::selectFolderNode(const FolderNode& node) {
    if (const HTREEITEM item = window_.itemOf(node)) {
        window_.quietTree_ = true;
        // The tree reports the change before this call returns, so the flag can be cleared right
        // after it.
        TreeView_SelectItem(window_.folderTree, item);
        window_.quietTree_ = false;
    }
}

void Win32View::showSourceFolder(const std::string& folder) {
    window_.setSourceFolderCaption(folder);
}

void Win32View::searchStarted() {
    window_.startSearchAnimation();
}

void Win32View::searchProgress() {
    // Paints (the animation, the growing list) and answers the system; input waits in the queue
    // until the search has ended.
    MSG message;
    // Timer messages come through PM_QS_POSTMESSAGE too. The handlers dispatched here run in the
    // middle of the search, so they must cope with a list that is still growing.
    while (PeekMessageW(&message, nullptr, 0, 0,
                        PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
        if (message.message == WM_QUIT) {
            // Taken from the queue here, WM_QUIT would not reach the main loop unless it is posted
            // again.
            PostQuitMessage(static_cast<int>(message.wParam)); // for the main loop to see
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32View::searchEnded() {
    window_.stopSearchAnimation();
}

// The form has made these changes to its list already: the list box's reports of them are not
// the user's selection (LBN_SELCHANGE follows user actions only; the flag keeps it so).
void Win32View::fileListCleared() {
    // The flag covers just this change and is cleared afterwards; the list methods below follow
    // the same pattern.
    window_.quietList_ = true;
    window_.clearFileList();
    window_.quietList_ = false;
}

void Win32View::fileEntriesAdded(std::size_t, std::span<const std::string> paths) {
    window_.quietList_ = true;
    window_.appendFileEntries(paths);
    window_.quietList_ = false;
}

void Win32View::fileEntryRemoved(std::size_t position) {
    window_.quietList_ = true;
    window_.removeFileEntry(static_cast<int>(position));
    window_.quietList_ = false;
}

void Win32View::fileEntrySelected(std::size_t position, bool selected) {
    window_.quietList_ = true;
    window_.setFileEntrySelected(static_cast<int>(position), selected);
    window_.quietList_ = false;
}

void Win32View::allFileEntriesSelected() {
    window_.quietList_ = true;
    window_.selectAllFiles();
    window_.quietList_ = false;
}

void Win32View::fileListSettled() {
    // RDW_UPDATENOW paints before the call returns instead of leaving it to a later WM_PAINT.
    RedrawWindow(window_.fileList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Win32View::showPreview(const LineBuffer& lines) {
    // Handed on by address: the preview draws from these lines whenever it paints, so they must
    // outlive their time on show.
    window_.setPreviewLines(&lines);
}

void Win32View::previewCompleted(const LineBuffer& lines) {
    window_.preview_.completeLines(lines);
}

void Win32View::showTargetFolder(const std::string& folder, std::span<const TargetFolderEntry> rows,
                                 std::size_t current) {
    window_.directoryList_.showEntries(rows, current);
    window_.setTargetFolderCaption(folder);
}

void Win32View::beep() {
    MessageBeep(MB_OK);
}

void Win32View::setTargetDrive(const std::string& path) {
    window_.setTargetDrive(path);
}

void Win32View::openTrackPicture() {
    // Made at the first request and then kept, as closing the track window only hides it.
    if (!window_.trackWindow_) {
        window_.trackWindow_ = std::make_unique<TrackWindow>(window_.mainWindow);
    }
    const HWND track = window_.trackWindow_->handle();
    // A window that is already open stays where the user has moved it.
    if (!IsWindowVisible(track)) { // beside the main window where that is now
        window_.trackWindow_->placeBesideOwner();
    }
    ShowWindow(track, SW_SHOWNORMAL);
    SetForegroundWindow(track);
}

bool Win32View::trackPictureOpen() {
    // False both before the track window was first made and while it is hidden after being closed.
    return window_.trackWindow_ && IsWindowVisible(window_.trackWindow_->handle());
}

void Win32View::showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                                 float dZ) {
    window_.trackWindow_->showLog(name, std::move(lines), dZ);
}

void Win32View::setTrackPictureDz(float dZ) {
    window_.trackWindow_->setDz(dZ);
}

void Win32View::showTrackPictureText(const std::string& name, const std::string& text) {
    window_.trackWindow_->showText(name, text);
}

void Win32View::postWorkEnded() {
    // Posting does not wait for the main window and works from any thread; the message is handled
    // later, in the main window's own loop.
    PostMessageW(window_.mainWindow, MainWindow::workEndedMessage, 0, 0);
}

} // namespace flugweg::win32
