#pragma once

#include "conversion/line_buffer.h"
#include "form/form.h"
#include "form/form_view.h"
#include "form/window_growth.h"
#include "win32/dialogs.h"
#include "win32/directory_list_box.h"
#include "win32/file_list_box.h"
#include "win32/preview_list.h"
#include "win32/windows_api.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace flugweg::win32 {

class TrackWindow;

// The main window's controls, one for each row of the layout's table.
struct MainWindowControls {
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
};

// The main window: its controls, placed as the layout gives them, the handlers of their events
// and the form's view on them. Each handler hands its event to the form logic (Form), which
// shows its answers through the FormView calls below and asks the user through its dialogs; paths
// and messages arrive as UTF-8 and go to the wide-character calls. Tests find a control by its
// ControlId among the window's children.
class MainWindow final : public FormView {
public:
    // Posted from beside the window when work the form began there has ended.
    static constexpr UINT workEndedMessage = WM_APP + 1;

    // Creates the window and its controls, hidden; onCreated runs at the end.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The window itself; its controls are its children, each with its ControlId.
    HWND handle() const noexcept { return window_; }
    // Shows the window; the first showing runs onFirstShown.
    void show(int showCommand);
    // Keyboard handling a dialog has (Tab between the tab stops, Enter in the setting fields, the
    // search mask and the folder list); true when the message was handled and must not be
    // dispatched.
    bool preTranslate(MSG& message);
    // The program was started with these arguments (logs and folders, UTF-8): see Form::start.
    void start(const std::vector<std::string>& paths);
    // Files and folders were dropped onto the file list (UTF-8): see Form::dropped.
    void filesDropped(const std::vector<std::string>& paths);

    // The file list, the preview and the search animation, as the form's calls change them.
    void clearFileList();
    void appendFileEntries(std::span<const std::string> entries);
    void removeFileEntry(int position);
    void setFileEntrySelected(int position, bool selected);
    std::vector<int> selectedFiles() const;
    void selectAllFiles();
    // The lines stay the caller's, unchanged until the next call; nullptr shows none.
    void setPreviewLines(const LineBuffer* lines);
    // The search animation and the wait cursor, shown while a search blocks the window.
    void startSearchAnimation();
    void stopSearchAnimation();

    // The form logic behind the window.
    Form& form() noexcept { return *form_; }
    // The track picture's window, once a double-click made it.
    TrackWindow* trackWindow() const noexcept { return trackWindow_.get(); }

private:
    // What the form shows.
    void closeWindow() override;

    void showSettingText(SettingId field, const std::string& text) override;
    void showSettingTextSelected(SettingId field) override;
    void setSettingFocus(SettingId field) override;

    void showFolderTree(const FolderNode& root) override;
    void showSubfolders(const FolderNode& node) override;
    void showNodeImage(const FolderNode& node) override;
    void showFolderSelected(const FolderNode& node) override;
    void showSourceFolder(const std::string& folder) override;

    void searchStarted() override;
    void searchProgressed() override;
    void searchEnded() override;
    void fileListCleared() override;
    void fileEntriesAdded(std::size_t first, std::span<const std::string> paths) override;
    void fileEntryRemoved(std::size_t position) override;
    void fileEntrySelected(std::size_t position, bool selected) override;
    void allFileEntriesSelected() override;
    void fileListSettled() override;

    void showPreview(const LineBuffer& lines) override;
    void previewCompleted(const LineBuffer& lines) override;

    void showTargetFolder(const std::string& folder, std::span<const TargetFolderEntry> rows,
                          std::size_t current) override;
    void showRefusal() override;
    // Shows the drive that holds `path` in targetDriveBox.
    void setTargetDrive(const std::string& path) override;

    void showTrackWindow() override;
    void showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                          float dZ) override;
    void setTrackPictureDz(float dZ) override;
    void showTrackPictureText(const std::string& name, const std::string& text) override;

    void workEndedBeside() override;

    HWND field(SettingId id) const noexcept;
    void setSourceFolderCaption(const std::string& text);
    void setTargetFolderCaption(const std::string& text);
    std::string editText(HWND edit) const;
    void setEditText(HWND edit, const std::string& text);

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
    void onSettingEdited(SettingId id);
    SettingId settingOf(HWND field) const noexcept;

    // The drive and folder tree: each item's lParam is its FolderNode.
    void showFolderNodes(HTREEITEM parent, const FolderNode& node);
    HTREEITEM itemOf(const FolderNode& node) const;
    static FolderNode* nodeOf(HWND tree, HTREEITEM item);
    // targetDriveBox: the drives with their images, the current folder's selected.
    void fillDriveComboBox();

    void createControls(HINSTANCE instance);
    // The panel's controls placed for a panel of that size (see grownPlace).
    void placeGrowingControls(int panelWidth, int panelHeight);
    void command(int id, int code);
    LRESULT notify(const NMHDR& header);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK fileListDropProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR id, DWORD_PTR form);
    static LRESULT CALLBACK settingEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR form);

    HWND window_ = nullptr;
    MainWindowControls controls_;
    HIMAGELIST folderImages_ = nullptr;
    DirectoryListBox directoryList_;
    FileListBox fileListBox_;
    PreviewList preview_;
    std::unique_ptr<TrackWindow> trackWindow_;
    SystemDialogs dialogs_;
    std::unique_ptr<Form> form_ = std::make_unique<Form>(*this, dialogs_);
    // The controls that follow the panel's size, with their laid-out places.
    struct GrowingControl {
        HWND control;
        ScreenRect laidOut;
        Growth growth;
    };
    std::vector<GrowingControl> growing_;
    HWND focusBeforeDeactivation_ = nullptr;
    bool shown_ = false;
    bool animating_ = false;
    // While the window itself changes these controls, their notifications are not the user's and
    // do not reach the form.
    bool quietTree_ = false;
    bool quietList_ = false;
};

} // namespace flugweg::win32
