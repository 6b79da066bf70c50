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
class TForm1 {
public:
    // The window's outer size at 96 pixels per inch; the client area is 780 x 428.
    static constexpr int formLeft = 5;
    static constexpr int formTop = 107;
    static constexpr int formWidth = 788;
    static constexpr int formHeight = 455;
    // Posted from beside the window when work the form began there has ended.
    static constexpr UINT workEndedMessage = WM_APP + 1;

    // Creates the window and its controls, hidden; FormCreate runs at the end.
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window; the first showing runs FormShow.
    void show(int showCommand);
    // Keyboard handling a dialog has (Tab between the tab stops, Enter in the setting fields and
    // the folder list); true when the message was handled and must not be dispatched.
    bool preTranslate(MSG& message);

    // Showing what the form logic decides.
    void setPanel1Caption(const std::string& text);
    void setPanel3Caption(const std::string& text);
    void setFileList(const std::vector<std::string>& entries);
    void appendFileEntries(std::span<const std::string> entries);
    void removeFileEntry(int position);
    void setFileEntrySelected(int position, bool selected);
    std::vector<int> selectedFiles() const;
    void selectAllFiles();
    // The target folder chooser, and with it the process's current folder; false (nothing
    // changed) when the folder cannot be entered.
    bool setTargetFolder(const std::string& folder);
    // Shows the drive that holds `path` in DriveComboBox2.
    void setTargetDrive(const std::string& path);
    // The lines stay the caller's, unchanged until the next call; nullptr shows none.
    void setPreviewLines(const LineBuffer* lines);
    std::string editText(HWND edit) const;
    void setEditText(HWND edit, const std::string& text);
    // The search animation and the wait cursor, shown while a search blocks the window.
    void startSearchAnimation();
    void stopSearchAnimation();

    // The controls, named as in the form.
    HWND Form1 = nullptr;
    HWND Splitter1 = nullptr;
    HWND Panel2 = nullptr;
    HWND Label3 = nullptr;
    HWND Label4 = nullptr;
    HWND SpeedButton2 = nullptr;
    HWND Label1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND DriveComboBox2 = nullptr;
    HWND TreeView1 = nullptr;
    HWND ListBox1 = nullptr;
    HWND SpeedButton3 = nullptr;
    HWND DirectoryListBox2 = nullptr;
    HWND Label2 = nullptr;
    HWND EditDmin = nullptr;
    HWND SpinButton1 = nullptr;
    HWND Label6 = nullptr;
    HWND EditdZ = nullptr;
    HWND SpinButton2 = nullptr;
    HWND Panel1 = nullptr;
    HWND Panel3 = nullptr;
    HWND ListBox2 = nullptr;
    HWND Animate1 = nullptr;
    HIMAGELIST ImageList1 = nullptr;

    // The form logic behind the window.
    Form& form() noexcept { return *form_; }
    // The track picture's window, once a double-click made it.
    TrackWindow* trackWindow() const noexcept { return trackWindow_.get(); }
    // The tooltip that shows ListBox1's entry under the mouse whole.
    HWND fileListTooltip() const noexcept { return fileList_.tooltip(); }

private:
    friend class Win32View;

    // Handlers, named after control and event.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void SpeedButton2Click();
    void DirectoryListBox2Change();
    void SpeedButton3Click();
    void Button1Click();
    void Button2Click();
    void ListBox1SelectionChange();
    void ListBox1Click();
    void ListBox1DblClick();
    void TreeView1Expanding(HTREEITEM node);
    void TreeView1Collapsed(HTREEITEM node);
    void TreeView1Change(HTREEITEM node);
    void EditDminExit(HWND sender);
    void EditdZExit(HWND sender);
    void EditDminKeyPress(HWND sender, wchar_t& key);
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SpinButton1Exit();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void SpinButton2Exit();

    // The drive and folder tree: each item's lParam is its FolderNode.
    void showFolderNodes(HTREEITEM parent, const FolderNode& node);
    HTREEITEM itemOf(const FolderNode& node) const;
    static FolderNode* nodeOf(HWND tree, HTREEITEM item);
    // DriveComboBox2: the drives with their images, the current folder's selected.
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
