#pragma once

#include "conversion/line_buffer.h"
#include "form/form.h"
#include "win32/directory_list_box.h"
#include "win32/file_list_box.h"
#include "win32/preview_list.h"
#include "win32/win32_view.h"
#include "win32/windows_api.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace flugweg::win32 {

class TrackWindow;

// The main window: every control of the form by its name, placed as the layout gives it, and
// the handlers of their events. The window shows and forwards: each handler hands its event to
// the form logic (Form), which shows its answers through the window's Win32View.
class MainWindow {
public:
    // The window's outer size at 96 pixels per inch; the client area is 780 x 428.
    static constexpr int formLeft = 5;
    static constexpr int formTop = 107;
    static constexpr int formWidth = 788;
    static constexpr int formHeight = 455;
    // Posted from beside the window when work the form began there has ended.
    static constexpr UINT workEndedMessage = WM_APP + 1;

    // Creates the window and its controls, hidden; onCreated runs at the end.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window; the first showing runs onFirstShown.
    void show(int showCommand);
    // Keyboard handling a dialog has (Tab between the tab stops, Enter in the setting fields and
    // the folder list); true when the message was handled and must not be dispatched.
    bool preTranslate(MSG& message);

    // Showing what the form logic decides.
    void setSourceFolderCaption(const std::string& text);
    void setTargetFolderCaption(const std::string& text);
    void clearFileList();
    void appendFileEntries(std::span<const std::string> entries);
    void removeFileEntry(int position);
    void setFileEntrySelected(int position, bool selected);
    std::vector<int> selectedFiles() const;
    void selectAllFiles();
    // Shows the drive that holds `path` in targetDriveBox.
    void setTargetDrive(const std::string& path);
    // The lines stay the caller's, unchanged until the next call; nullptr shows none.
    void setPreviewLines(const LineBuffer* lines);
    std::string editText(HWND edit) const;
    void setEditText(HWND edit, const std::string& text);
    // The search animation and the wait cursor, shown while a search blocks the window.
    void startSearchAnimation();
    void stopSearchAnimation();

    // The controls, named as in the form.
    HWND mainWindow = nullptr;
    HWND splitter = nullptr;
    HWND controlPanel = nullptr;
    HWND sourceHeading = nullptr;
    HWND targetHeading = nullptr;
    HWND refreshButton = nullptr;
    HWND searchMaskLabel = nullptr;
    HWND searchMaskField = nullptr;
    HWND searchButton = nullptr;
    HWND selectAllButton = nullptr;
    HWND targetDriveBox = nullptr;
    HWND folderTree = nullptr;
    HWND fileList = nullptr;
    HWND convertButton = nullptr;
    HWND targetFolderList = nullptr;
    HWND dminLabel = nullptr;
    HWND dminField = nullptr;
    HWND dminSpin = nullptr;
    HWND dzLabel = nullptr;
    HWND dzField = nullptr;
    HWND dzSpin = nullptr;
    HWND sourceFolderCaption = nullptr;
    HWND targetFolderCaption = nullptr;
    HWND previewList = nullptr;
    HWND searchAnimation = nullptr;
    HIMAGELIST folderImages = nullptr;

    // The form logic behind the window.
    Form& form() noexcept { return *form_; }
    // The track picture's window, once a double-click made it.
    TrackWindow* trackWindow() const noexcept { return trackWindow_.get(); }
    // The tooltip that shows fileList's entry under the mouse whole.
    HWND fileListTooltip() const noexcept { return fileList_.tooltip(); }

private:
    friend class Win32View;

    // Handlers, named after control and event.
    void onCreated();
    void onFirstShown();
    void onDestroyed();
    void onRefreshClicked();
    void onTargetFolderOpened();
    void onConvertClicked();
    void onSearchClicked();
    void onSelectAllClicked();
    void onFileSelectionChanged();
    void onFileListClicked();
    void onFileListDoubleClicked();
    void onFolderExpanding(HTREEITEM node);
    void onFolderCollapsed(HTREEITEM node);
    void onFolderSelected(HTREEITEM node);
    void onSettingKeyPress(HWND sender, wchar_t& key);
    SettingId settingOf(HWND field) const noexcept;

    // The drive and folder tree: each item's lParam is its FolderNode.
    void showFolderNodes(HTREEITEM parent, const FolderNode& node);
    HTREEITEM itemOf(const FolderNode& node) const;
    static FolderNode* nodeOf(HWND tree, HTREEITEM item);
    // targetDriveBox: the drives with their images, the current folder's selected.
    void fillDriveComboBox();

    void createControls(HINSTANCE instance);
    void command(int id, int code);
    LRESULT notify(const NMHDR& header);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK settingEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR form);

    DirectoryListBox directoryList_;
    FileListBox fileList_;
    PreviewList preview_;
    std::unique_ptr<TrackWindow> trackWindow_;
    Win32View view_{*this};
    std::unique_ptr<Form> form_ = std::make_unique<Form>(view_);
    HWND focusBeforeDeactivation_ = nullptr;
    bool shown_ = false;
    bool animating_ = false;
    // While the window itself changes these controls (or a message box takes the focus from a
    // setting field), their notifications are not the user's and do not reach the form.
    bool quietTree_ = false;
    bool quietList_ = false;
    bool quietFields_ = false;
};

} // namespace flugweg::win32
