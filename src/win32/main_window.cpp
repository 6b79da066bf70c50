/*
 * Runs the native main window: it makes the window, turns its messages into calls on form_ and the
 * on... handlers, and offers the calls that change what the controls show. A message from the
 * program's loop passes preTranslate first, for the keys handled there and the dialog keys; the
 * rest reach windowProc, which finds the object through the window's user data and calls
 * handleMessage, and from there command or notify. Subclass procedures on some controls catch what
 * the parent window is not told, such as focus changes, typed characters and dropped files. The
 * flags quietList_, quietTree_ and animating_ change how messages are answered while they are set.
 */
#include "win32/main_window.h"

#include "form/main_window_layout.h"
#include "images/window_images.h"
#include "platform/wide_text.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/gdi_pixels.h"
#include "win32/spin_button.h"
#include "win32/track_window.h"
#include "win32/window_class.h"

#include <stdexcept>

namespace flugweg::win32 {
namespace {

constexpr wchar_t formClass[] = L"MainWindow";
constexpr wchar_t splitterClass[] = L"FlugwegSplitter";
// The search animation of the Windows shell library.
constexpr int shellFindFileAnimation = 151;
constexpr int animationStopFrame = 23;

// A push button shows the default button's frame while it has the focus, and only then: the
// window has no default button of its own, so the frame tells which button Enter presses, as in
// any dialog.
void showFocusFrame(HWND button, bool focused) {
    const auto type = static_cast<UINT>(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK);
    const UINT wanted = focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Sending the style only when it differs spares a redraw, as preTranslate calls this after
    // each message the dialog handling took.
    if (type != wanted) {
        SendMessageW(button, BM_SETSTYLE, wanted, TRUE);
    }
}

// The focus given by a click or by the program; the dialog keys' own moves are followed up in
// preTranslate, as the system's handling of them resets the frames after the focus moved.
LRESULT CALLBACK focusFrameProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    // The button handles the focus change first, so the frame set afterwards is the one that
    // stays.
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        showFocusFrame(button, message == WM_SETFOCUS);
    }
    return result;
}

// The selected folder of the tree keeps the highlight when the tree has no focus (the system
// would draw it in the button face, hardly seen on white).
LRESULT treeItemColours(NMTVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asks for a notification per item; without this answer the CDDS_ITEMPREPAINT case would
        // not be reached.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        if ((draw.nmcd.uItemState & CDIS_SELECTED) != 0) {
            draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
            // Tells the tree that the colours in the structure were changed and are to be used.
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

// The buffer has one place more than the reported length, for the terminating null, and is then
// cut to the characters really copied: for "0.1" it is 4 long, then 3. An empty text ends as an
// empty string.
std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

// Throws when the window cannot be made. The window and the subclassed controls keep the address
// of this object, so it must stay in place for as long as the window lives.
MainWindow::MainWindow(HINSTANCE instance) {
    // The icon of the resources (shown by Explorer); the pixels when it is missing.
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (icon == nullptr) {
        icon = makeIcon(images::globeIcon());
    }
    registerWindowClass({.name = formClass,
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                         .icon = icon});
    // splitter has nothing to its left to resize: it only shows its cursor.
    registerWindowClass({.name = splitterClass,
                         .cursor = IDC_SIZEWE,
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    const ScreenRect& outer = main_window::outerPlace;
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, formClass,
                              platform::toWide(main_window::caption).c_str(), WS_OVERLAPPEDWINDOW,
                              outer.left, outer.top, outer.width, outer.height, nullptr, nullptr,
                              instance, nullptr);
    if (window_ == nullptr) {
        throw std::runtime_error("the main window could not be made");
    }
    dialogs_.setOwner(window_);
    // The user data is set before the procedure, so windowProc finds its object from its first
    // message on. Messages sent while CreateWindowExW runs do not reach handleMessage, whose
    // controls do not exist yet.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::windowProc));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts::get().window), FALSE);
    createControls(instance);
    RECT client;
    GetClientRect(window_, &client);
    // Runs the WM_SIZE layout once by hand, now that the controls exist, so that they fit the real
    // client area from the start.
    handleMessage(WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    for (HWND field : {controls_.dminField, controls_.dzField}) {
        // The object travels as the subclass's reference data, from which settingEditProc gets it
        // back.
        SetWindowSubclass(field, &MainWindow::settingEditProc, 0,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    for (HWND button : {controls_.searchButton, controls_.selectAllButton}) {
        SetWindowSubclass(button, &focusFrameProc, 0, 0);
    }
    SetWindowSubclass(controls_.fileList, &MainWindow::fileListDropProc, 1,
                      reinterpret_cast<DWORD_PTR>(this));
    // Makes the list itself the drop target: WM_DROPFILES goes to the list and not to its parent,
    // which is why the list is subclassed.
    DragAcceptFiles(controls_.fileList, TRUE);
    // The shell library is a system DLL the program does not otherwise load; it stays loaded
    // for the program's life, as the animation reads its frames from it while playing.
    static const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Animate_OpenEx(controls_.searchAnimation, shell, MAKEINTRESOURCEW(shellFindFileAnimation));
    // Comes last, when the controls, their sizes and the subclasses are in place.
    onCreated();
}

// When the user has closed the window, WM_NCDESTROY has already set window_ to null and nothing is
// destroyed twice. Otherwise DestroyWindow sends its messages to this object while its members are
// still alive. The image list goes after the window, so that no control can still be drawing from
// it.
MainWindow::~MainWindow() {
    if (window_ != nullptr && IsWindow(window_)) {
        DestroyWindow(window_);
    }
    if (folderImages_ != nullptr) {
        ImageList_Destroy(folderImages_);
    }
}

void MainWindow::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

// Returns true when the message is used up; the message loop then neither translates nor
// dispatches it.
bool MainWindow::preTranslate(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_MULTIPLY &&
        message.hwnd == controls_.folderTree) {
        // The tree's own "expand everything below" would read every folder of a whole drive.
        return true;
    }
    // Enter is caught before IsDialogMessageW, which would treat it as a press of the default
    // button. As the message is not translated either, no WM_CHAR follows, so the handlers get the
    // carriage return from here.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        const HWND focus = GetFocus();
        if (focus == controls_.dminField || focus == controls_.dzField) {
            wchar_t key = L'\r';
            onSettingKeyPress(focus, key);
            return true;
        }
        if (focus == controls_.targetFolderList) {
            onTargetFolderOpened();
            return true;
        }
        if (focus == controls_.searchMaskField && form_) {
            form_->searchMaskKeyPress(u'\r', editText(controls_.searchMaskField));
            return true;
        }
    }
    if (IsDialogMessageW(window_, &message) == FALSE) {
        return false;
    }
    for (HWND button : {controls_.searchButton, controls_.selectAllButton}) {
        showFocusFrame(button, GetFocus() == button);
    }
    return true;
}

// Static, as Windows calls it without an object. Until the user data is set, messages get the
// default handling.
LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

// Needs form_ to exist, as does filesDropped. The text of the mask field is read at the moment of
// the call, so the search uses what stands there now.
void MainWindow::start(const std::vector<std::string>& paths) {
    form_->start(paths, editText(controls_.searchMaskField));
}

void MainWindow::filesDropped(const std::vector<std::string>& paths) {
    form_->dropped(paths, editText(controls_.searchMaskField));
}

// Takes over WM_DROPFILES completely: the message is not passed on, as its handle is freed here.
LRESULT CALLBACK MainWindow::fileListDropProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR form) {
    if (message != WM_DROPFILES) {
        return DefSubclassProc(list, message, wParam, lParam);
    }
    const auto drop = reinterpret_cast<HDROP>(wParam);
    std::vector<std::string> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call returns the length without the terminating null, hence the + 1.
        // The second call returns the characters copied, which cuts the null off again.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(platform::toUtf8(path));
    }
    // The paths are copied by now, so the system's memory is released before the work on them
    // starts.
    DragFinish(drop);
    reinterpret_cast<MainWindow*>(form)->filesDropped(paths);
    return 0;
}

// Watches a setting field for two things: leaving it commits its value, and a typed character goes
// through onSettingKeyPress before the edit control sees it. Other messages pass through
// unchanged.
LRESULT CALLBACK MainWindow::settingEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR form) {
    auto& self = *reinterpret_cast<MainWindow*>(form);
    if (message == WM_KILLFOCUS) {
        // The field's exit: the focus moved to another control of the window. Focus that goes
        // to another window (a message box, another program) comes back without a commit.
        const auto next = reinterpret_cast<HWND>(wParam);
        // For WM_KILLFOCUS, wParam is the window that gets the focus, or null. IsChild also
        // accepts children of children, so controls that sit on a panel count as part of the
        // window.
        if (self.form_ && next != nullptr && IsChild(self.window_, next)) {
            self.form_->setting(self.settingOf(edit)).commit();
        }
    } else if (message == WM_CHAR && self.form_) {
        auto key = static_cast<wchar_t>(wParam);
        // The key is passed by reference, so the handler can replace it, or set it to 0 to keep it
        // from the field.
        self.onSettingKeyPress(edit, key);
        if (key == 0) {
            return 0;
        }
        if (key == 0x01) {
            // Ctrl+A: not every system's edit control selects all by itself.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            return 0;
        }
        // Passes on the character as the handler left it, which may differ from the one typed.
        wParam = key;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Cases that return have dealt with the message completely; those that break still get the default
// handling of the system.
LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The low word is the control's id, the high word its notification code.
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        // Colouring needs no form_, so it is answered before notify, which ignores notifications
        // when there is none.
        if (header.hwndFrom == controls_.folderTree && header.code == NM_CUSTOMDRAW) {
            return treeItemColours(reinterpret_cast<NMTVCUSTOMDRAW&>(header));
        }
        return notify(header);
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The owner-drawn lists share this message; the control id tells which object paints the
        // row.
        if (item.CtlID == idFileList) {
            fileListBox_.drawItem(item);
        } else if (item.CtlID == idPreviewList) {
            preview_.drawItem(item);
        } else if (item.CtlID == idTargetFolderList) {
            directoryList_.drawItem(item);
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == controls_.searchAnimation) {
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            // A stock brush belongs to the system and must not be deleted.
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        break;
    case WM_SIZE:
        // controlPanel follows the window's size; an enlarged one gives the room to the file
        // list and the preview.
        if (controls_.controlPanel != nullptr) {
            const int width = LOWORD(lParam);
            const int height = HIWORD(lParam);
            RECT splitterPlace;
            GetWindowRect(controls_.splitter, &splitterPlace);
            // GetWindowRect gives screen coordinates, so only the difference is of use here: the
            // splitter keeps its width and controlPanel gets the rest. With a client width of 780
            // and a splitter of 3, the panel starts at 3 and is 777 wide.
            const int left = splitterPlace.right - splitterPlace.left;
            SetWindowPos(controls_.splitter, nullptr, 0, 0, left, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(controls_.controlPanel, nullptr, left, 0, width - left, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            placeGrowingControls(width - left, height);
        }
        return 0;
    case workEndedMessage:
        if (form_) {
            form_->workEnded();
        }
        return 0;
    case WM_SHOWWINDOW:
        // Windows sends this on later shows as well, and with FALSE on hiding. The flag is set
        // before the call, so a show that happens inside onFirstShown does not start it again.
        if (wParam != FALSE && !shown_) {
            shown_ = true;
            onFirstShown();
        }
        break;
    case WM_ACTIVATE:
        // As a dialog does: the focus goes back where it was, the first time to folderTree.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // The remembered control may be null or destroyed by the time the window is active
            // again, hence both checks below. Returning 0 skips the default handling, which would
            // give the focus to the window itself.
            focusBeforeDeactivation_ = GetFocus();
        } else {
            SetFocus(focusBeforeDeactivation_ != nullptr && IsWindow(focusBeforeDeactivation_)
                         ? focusBeforeDeactivation_
                         : controls_.folderTree);
        }
        return 0;
    case WM_SETCURSOR:
        // Controls pass this message up to their parent before setting a cursor of their own; TRUE
        // stops them, so the wait cursor also holds over them.
        if (animating_) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // Runs while the window's handle is still valid. The quit message then ends the program's
        // loop with exit code 0.
        onDestroyed();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Sorts the controls' notifications by id and, where a control sends several kinds, by code.
// Refresh and convert act on whatever code arrives.
void MainWindow::command(int id, int code) {
    if (!form_) {
        return; // the window is going
    }
    switch (id) {
    case idRefreshButton:
        onRefreshClicked();
        break;
    case idConvertButton:
        onConvertClicked();
        break;
    case idSearchButton:
        if (code == BN_CLICKED) {
            onSearchClicked();
        }
        break;
    case idSelectAllButton:
        if (code == BN_CLICKED) {
            onSelectAllClicked();
        }
        break;
    case idFileList:
        // LBN_SELCHANGE comes for the keyboard as well as the mouse, so moving the selection with
        // the arrow keys also counts as a click. The selection handler runs before the click
        // handler. While quietList_ is set, both are skipped; a double click is not affected by
        // it.
        if (code == LBN_SELCHANGE && !quietList_) {
            onFileSelectionChanged();
            onFileListClicked();
        } else if (code == LBN_DBLCLK) {
            onFileListDoubleClicked();
        }
        break;
    case idTargetFolderList:
        if (code == LBN_DBLCLK) {
            onTargetFolderOpened();
        }
        break;
    case idDminField:
    case idDzField:
        // An edit control can send EN_CHANGE for text set by the program too, so this may also run
        // as a result of setEditText.
        if (code == EN_CHANGE) {
            onSettingEdited(id == idDminField ? SettingId::Dmin : SettingId::Dz);
        }
        break;
    case idDminSpin:
    case idDzSpin: {
        // Both spin buttons share the code below; the id picks the field they step.
        SettingField& field = form_->setting(id == idDminSpin ? SettingId::Dmin : SettingId::Dz);
        if (code == spin::upClick) {
            field.stepUp();
        } else if (code == spin::downClick) {
            field.stepDown();
        } else if (code == spin::exit) {
            field.spinExit();
        }
        break;
    }
    default:
        break;
    }
}

LRESULT MainWindow::notify(const NMHDR& header) {
    if (header.idFrom != idFolderTree || !form_) {
        return 0;
    }
    // The cast holds for the codes handled below, whose structure begins with the NMHDR.
    const auto& tree = reinterpret_cast<const NMTREEVIEWW&>(header);
    switch (header.code) {
    case TVN_ITEMEXPANDINGW:
        // Expanding is reported before the children show, which leaves onFolderExpanding time to
        // prepare them; collapsing is handled after it has happened. The opposite action in either
        // case is ignored.
        if (tree.action == TVE_EXPAND) {
            onFolderExpanding(tree.itemNew.hItem);
        }
        return FALSE; // the expansion is always allowed
    case TVN_ITEMEXPANDEDW:
        if (tree.action == TVE_COLLAPSE) {
            onFolderCollapsed(tree.itemNew.hItem);
        }
        return 0;
    case TVN_SELCHANGEDW:
        // The tree reports selections made by the program as well as the user's; quietTree_ keeps
        // them from onFolderSelected.
        if (!quietTree_) {
            onFolderSelected(tree.itemNew.hItem);
        }
        return 0;
    default:
        return 0;
    }
}

void MainWindow::setSourceFolderCaption(const std::string& text) {
    SetWindowTextW(controls_.sourceFolderCaption, platform::toWide(text).c_str());
}

void MainWindow::setTargetFolderCaption(const std::string& text) {
    SetWindowTextW(controls_.targetFolderCaption, platform::toWide(text).c_str());
}

void MainWindow::clearFileList() {
    SendMessageW(controls_.fileList, LB_RESETCONTENT, 0, 0);
}

// Adds to what the list holds; clearFileList empties it. Redrawing is off during the loop, so a
// long span does not repaint the list per entry, and as switching it on again does not repaint by
// itself, the list is invalidated afterwards.
void MainWindow::appendFileEntries(std::span<const std::string> entries) {
    SendMessageW(controls_.fileList, WM_SETREDRAW, FALSE, 0);
    for (const std::string& entry : entries) {
        SendMessageW(controls_.fileList, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::toWide(entry).c_str()));
    }
    SendMessageW(controls_.fileList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(controls_.fileList, nullptr, TRUE);
}

// The entries behind the removed one move up by one. To remove positions 2 and 5, take 5 first, or
// the second call hits the wrong entry.
void MainWindow::removeFileEntry(int position) {
    SendMessageW(controls_.fileList, LB_DELETESTRING, static_cast<WPARAM>(position), 0);
}

// The position must be a real index: LB_SETSEL takes -1 to mean the whole list, which is what
// selectAllFiles uses.
void MainWindow::setFileEntrySelected(int position, bool selected) {
    SendMessageW(controls_.fileList, LB_SETSEL, selected ? TRUE : FALSE, position);
}

std::vector<int> MainWindow::selectedFiles() const {
    // The list box answers with a negative number on an error; that is treated like no selection
    // and gives an empty vector.
    const auto count = static_cast<int>(SendMessageW(controls_.fileList, LB_GETSELCOUNT, 0, 0));
    std::vector<int> selected(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0) {
        SendMessageW(controls_.fileList, LB_GETSELITEMS, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(selected.data()));
    }
    return selected;
}

void MainWindow::selectAllFiles() {
    SendMessageW(controls_.fileList, LB_SETSEL, TRUE, -1);
}

void MainWindow::setPreviewLines(const LineBuffer* lines) {
    preview_.setLines(lines);
}

std::string MainWindow::editText(HWND edit) const {
    return platform::toUtf8(windowText(edit));
}

void MainWindow::setEditText(HWND edit, const std::string& text) {
    SetWindowTextW(edit, platform::toWide(text).c_str());
}

void MainWindow::startSearchAnimation() {
    // Set first, so that WM_SETCURSOR keeps the wait cursor from now on.
    animating_ = true;
    ShowWindow(controls_.searchAnimation, SW_SHOWNA);
    // Plays from frame 0 to the last frame (-1) and repeats until stopped (-1).
    Animate_Play(controls_.searchAnimation, 0, -1, -1);
    // WM_SETCURSOR comes with mouse movement, so the cursor is changed here at once for a pointer
    // at rest.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    UpdateWindow(window_);
}

void MainWindow::stopSearchAnimation() {
    Animate_Stop(controls_.searchAnimation);
    Animate_Seek(controls_.searchAnimation, animationStopFrame);
    ShowWindow(controls_.searchAnimation, SW_HIDE);
    // Must be cleared before the pointer is set below; otherwise the WM_SETCURSOR that follows
    // would bring the wait cursor back.
    animating_ = false;
    POINT pointer;
    GetCursorPos(&pointer);
    SetCursorPos(pointer.x, pointer.y); // asks for the cursor of what lies beneath anew
}

} // namespace flugweg::win32
