/*
 * Builds the main window, routes its messages to the handlers and carries out on the controls what
 * the form logic decides. Messages come in through windowProc, which finds the object in the
 * window's user data; handleMessage passes commands and notifications on to command and notify,
 * which pick the handler. Keyboard messages go through preTranslate before they are dispatched.
 * WM_DESTROY drops form_ while the controls still exist, so code that late messages can reach
 * tests form_ first.
 */
#include "win32/form1.h"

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

constexpr wchar_t formClass[] = L"TForm1";
constexpr wchar_t splitterClass[] = L"FlugwegSplitter";
constexpr wchar_t caption[] = L"Konvertierung von *.igc Dateien in *.ovl Dateien für Karvo";
// The search animation of the Windows shell library.
constexpr int shellFindFileAnimation = 151;
constexpr int animationStopFrame = 23;

// A push button shows the default button's frame while it has the focus, and only then: the
// window has no default button of its own, so the frame tells which button Enter presses, as in
// any dialog.
void showFocusFrame(HWND button, bool focused) {
    const auto type = static_cast<UINT>(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK);
    const UINT wanted = focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // BM_SETSTYLE with TRUE repaints the button, and preTranslate comes here after each message
    // the dialog handling took; the comparison spares the repaint when the frame is already right.
    if (type != wanted) {
        SendMessageW(button, BM_SETSTYLE, wanted, TRUE);
    }
}

// The focus given by a click or by the program; the dialog keys' own moves are followed up in
// preTranslate, as the system's handling of them resets the frames after the focus moved.
LRESULT CALLBACK focusFrameProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    // The button handles the focus change first, so that the frame set below is the last word.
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
        // Without this answer the tree sends no item stage, and the colours below would never be
        // set.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        if ((draw.nmcd.uItemState & CDIS_SELECTED) != 0) {
            draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

std::wstring windowText(HWND window) {
    // One character more than the length, for the terminator GetWindowTextW writes. Its return
    // value, the count really copied, sets the final size; an empty window text gives 0.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

TForm1::TForm1(HINSTANCE instance) {
    // The icon of the resources (shown by Explorer); the pixels when it is missing.
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (icon == nullptr) {
        icon = makeIcon(images::globeIcon());
    }
    // A class background may be a system colour's index plus one in place of a brush handle.
    registerWindowClass({.name = formClass,
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                         .icon = icon});
    // Splitter1 has nothing to its left to resize: it only shows its cursor.
    registerWindowClass({.name = splitterClass,
                         .cursor = IDC_SIZEWE,
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    Form1 = CreateWindowExW(WS_EX_CONTROLPARENT, formClass, caption, WS_OVERLAPPEDWINDOW, formLeft,
                            formTop, formWidth, formHeight, nullptr, nullptr, instance, nullptr);
    if (Form1 == nullptr) {
        throw std::runtime_error("the main window could not be made");
    }
    // The address is stored before the procedure that reads it is installed. Messages sent while
    // CreateWindowExW runs therefore never reach handleMessage, which is why the first WM_SIZE is
    // sent by hand below.
    SetWindowLongPtrW(Form1, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(Form1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::windowProc));
    SendMessageW(Form1, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts::get().window), FALSE);
    createControls(instance);
    RECT client;
    GetClientRect(Form1, &client);
    // Panel2 exists only now, so this is its first layout. Width goes in the low word and height
    // in the high word, as in a real WM_SIZE.
    handleMessage(WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    for (HWND field : {EditDmin, EditdZ}) {
        SetWindowSubclass(field, &TForm1::settingEditProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    for (HWND button : {Button1, Button2}) {
        SetWindowSubclass(button, &focusFrameProc, 0, 0);
    }
    // The shell library is a system DLL the program does not otherwise load; it stays loaded
    // for the program's life, as the animation reads its frames from it while playing.
    static const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Animate_OpenEx(Animate1, shell, MAKEINTRESOURCEW(shellFindFileAnimation));
    // Comes last because it already writes to the controls: the target folder's caption goes to
    // Panel3.
    FormCreate();
}

TForm1::~TForm1() {
    // Form1 is null once the window has been destroyed by being closed. If it still stands,
    // DestroyWindow sends WM_DESTROY through handleMessage, which works because the members are
    // still alive in the destructor's body.
    if (Form1 != nullptr && IsWindow(Form1)) {
        DestroyWindow(Form1);
    }
    if (ImageList1 != nullptr) {
        ImageList_Destroy(ImageList1);
    }
}

void TForm1::show(int showCommand) {
    ShowWindow(Form1, showCommand);
    UpdateWindow(Form1);
}

bool TForm1::preTranslate(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_MULTIPLY &&
        message.hwnd == TreeView1) {
        // The tree's own "expand everything below" would read every folder of a whole drive.
        return true;
    }
    // Enter is caught ahead of IsDialogMessageW, which would turn it into a press of the default
    // button, so that neither the fields nor the folder list would act on it.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        const HWND focus = GetFocus();
        if (focus == EditDmin || focus == EditdZ) {
            // The field gets Enter through the same handler as typed characters. What the handler
            // leaves in key does not matter here, as the message ends with this return.
            wchar_t key = L'\r';
            EditDminKeyPress(focus, key);
            return true;
        }
        if (focus == DirectoryListBox2) {
            if (directoryList_.openSelected()) {
                DirectoryListBox2Change();
            }
            return true;
        }
    }
    if (IsDialogMessageW(Form1, &message) == FALSE) {
        return false;
    }
    for (HWND button : {Button1, Button2}) {
        showFocusFrame(button, GetFocus() == button);
    }
    return true;
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null until the constructor has stored its address.
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK TForm1::settingEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR form) {
    auto& self = *reinterpret_cast<TForm1*>(form);
    if (message == WM_KILLFOCUS) {
        // The field's exit: the focus moved to another control of the window. Focus that goes
        // to another window (a message box, another program) comes back without a commit.
        const auto next = reinterpret_cast<HWND>(wParam);
        // IsChild accepts descendants at any depth, so controls inside the panels count too. form_
        // is tested because a field can still lose the focus after WM_DESTROY has dropped the
        // form.
        if (self.form_ && !self.quietFields_ && next != nullptr && IsChild(self.Form1, next)) {
            if (edit == self.EditDmin) {
                self.EditDminExit(edit);
            } else {
                self.EditdZExit(edit);
            }
        }
    } else if (message == WM_CHAR && self.form_) {
        auto key = static_cast<wchar_t>(wParam);
        // The handler takes the character by reference and sets it to 0 to refuse it. A refused
        // character is swallowed here and never reaches the edit control; an accepted one goes on
        // to it.
        self.EditDminKeyPress(edit, key);
        if (key == 0) {
            return 0;
        }
        wParam = key;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        // Answered ahead of notify, which returns 0 without looking once form_ is gone; the
        // colours need no form.
        if (header.hwndFrom == TreeView1 && header.code == NM_CUSTOMDRAW) {
            return treeItemColours(reinterpret_cast<NMTVCUSTOMDRAW&>(header));
        }
        return notify(header);
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID == idListBox1) {
            fileList_.drawItem(item);
        } else if (item.CtlID == idListBox2) {
            preview_.drawItem(item);
        } else if (item.CtlID == idDirectoryListBox2) {
            directoryList_.drawItem(item);
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == Animate1) {
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        break;
    case WM_SIZE:
        // Panel2 follows the window's size; its children keep their places.
        if (Panel2 != nullptr) {
            // The splitter keeps its width and takes the full height, Panel2 gets the rest: with a
            // client width of 780 and a splitter of 4, Panel2 starts at 4 and is 776 wide.
            const int width = LOWORD(lParam);
            const int height = HIWORD(lParam);
            RECT splitter;
            GetWindowRect(Splitter1, &splitter);
            const int left = splitter.right - splitter.left;
            SetWindowPos(Splitter1, nullptr, 0, 0, left, height, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(Panel2, nullptr, left, 0, width - left, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case workEndedMessage:
        // Work done beside the window reports by a posted message, so workEnded runs on the
        // window's own thread.
        if (form_) {
            form_->workEnded();
        }
        return 0;
    case WM_SHOWWINDOW:
        // The flag is set before the call, so a later or nested showing does not fill the drive
        // tree again.
        if (wParam != FALSE && !shown_) {
            shown_ = true;
            FormShow();
        }
        break;
    case WM_ACTIVATE:
        // As a dialog does: the focus goes back where it was, the first time to TreeView1.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusBeforeDeactivation_ = GetFocus();
        } else {
            SetFocus(focusBeforeDeactivation_ != nullptr && IsWindow(focusBeforeDeactivation_)
                         ? focusBeforeDeactivation_
                         : TreeView1);
        }
        // Not passed on: DefWindowProcW would give the focus to the form itself and undo the
        // choice above.
        return 0;
    case WM_SETCURSOR:
        // Child windows offer this message to their parent first, and TRUE stops the search for a
        // cursor, so the wait cursor holds over the controls as well.
        if (animating_) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // The children are destroyed after this message, so what they still send finds form_ empty
        // and is ignored by command and notify.
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        Form1 = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(Form1, message, wParam, lParam);
}

void TForm1::command(int id, int code) {
    if (!form_) {
        return; // the window is going
    }
    switch (id) {
    case idSpeedButton2:
        SpeedButton2Click();
        break;
    case idSpeedButton3:
        SpeedButton3Click();
        break;
    case idButton1:
        if (code == BN_CLICKED) {
            Button1Click();
        }
        break;
    case idButton2:
        if (code == BN_CLICKED) {
            Button2Click();
        }
        break;
    case idListBox1:
        if (code == LBN_SELCHANGE && !quietList_) {
            // The order matters: the form's file list learns the new rows before the form is told
            // that the user changed the selection. Only this notification is held back by
            // quietList_; a double-click is not.
            ListBox1SelectionChange();
            ListBox1Click();
        } else if (code == LBN_DBLCLK) {
            ListBox1DblClick();
        }
        break;
    case idDirectoryListBox2:
        // openSelected runs only for a double-click, and the caption is renewed only when it
        // reports success, the same as for Enter in preTranslate.
        if (code == LBN_DBLCLK && directoryList_.openSelected()) {
            DirectoryListBox2Change();
        }
        break;
    case idSpinButton1:
        if (code == spin::upClick) {
            SpinButton1UpClick();
        } else if (code == spin::downClick) {
            SpinButton1DownClick();
        } else if (code == spin::exit) {
            SpinButton1Exit();
        }
        break;
    case idSpinButton2:
        if (code == spin::upClick) {
            SpinButton2UpClick();
        } else if (code == spin::downClick) {
            SpinButton2DownClick();
        } else if (code == spin::exit) {
            SpinButton2Exit();
        }
        break;
    default:
        break;
    }
}

LRESULT TForm1::notify(const NMHDR& header) {
    if (header.idFrom != idTreeView1 || !form_) {
        return 0;
    }
    // Other codes come with other structures, so the tree's fields are read only under the TVN
    // cases below.
    const auto& tree = reinterpret_cast<const NMTREEVIEWW&>(header);
    switch (header.code) {
    case TVN_ITEMEXPANDINGW:
        if (tree.action == TVE_EXPAND) {
            // This notification comes before the node opens, so the handler runs while the node is
            // still closed.
            TreeView1Expanding(tree.itemNew.hItem);
        }
        return FALSE; // the expansion is always allowed
    case TVN_ITEMEXPANDEDW:
        if (tree.action == TVE_COLLAPSE) {
            TreeView1Collapsed(tree.itemNew.hItem);
        }
        return 0;
    case TVN_SELCHANGEDW:
        if (!quietTree_) {
            TreeView1Change(tree.itemNew.hItem);
        }
        return 0;
    default:
        return 0;
    }
}

void TForm1::setPanel1Caption(const std::string& text) {
    SetWindowTextW(Panel1, platform::toWide(text).c_str());
}

void TForm1::setPanel3Caption(const std::string& text) {
    SetWindowTextW(Panel3, platform::toWide(text).c_str());
}

void TForm1::setFileList(const std::vector<std::string>& entries) {
    // With redrawing off the list does not repaint for each row; what was added meanwhile is not
    // on the screen, so the whole list is invalidated after redrawing is on again.
    SendMessageW(ListBox1, WM_SETREDRAW, FALSE, 0);
    SendMessageW(ListBox1, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) {
        // The converted text lives until the end of this statement, which is enough because the
        // list keeps its own copy of the string.
        SendMessageW(ListBox1, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::toWide(entry).c_str()));
    }
    SendMessageW(ListBox1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(ListBox1, nullptr, TRUE);
}

// Unlike setFileList this does not empty the list first, so the present rows and their selection
// stay.
void TForm1::appendFileEntries(std::span<const std::string> entries) {
    SendMessageW(ListBox1, WM_SETREDRAW, FALSE, 0);
    for (const std::string& entry : entries) {
        SendMessageW(ListBox1, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::toWide(entry).c_str()));
    }
    SendMessageW(ListBox1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(ListBox1, nullptr, TRUE);
}

void TForm1::removeFileEntry(int position) {
    // The rows behind the removed one move up: after row 3 goes, the former row 5 is row 4.
    // Removing several by their old positions therefore has to start with the highest.
    SendMessageW(ListBox1, LB_DELETESTRING, static_cast<WPARAM>(position), 0);
}

void TForm1::setFileEntrySelected(int position, bool selected) {
    // A selection changed by LB_SETSEL sends no LBN_SELCHANGE, so command does not report it to
    // the form. A position of -1 would address every row.
    SendMessageW(ListBox1, LB_SETSEL, selected ? TRUE : FALSE, position);
}

bool TForm1::setTargetFolder(const std::string& folder) {
    if (!directoryList_.setFolder(folder)) {
        return false;
    }
    // The caption follows a folder set by the program just as it follows one the user opens.
    DirectoryListBox2Change();
    return true;
}

std::vector<int> TForm1::selectedFiles() const {
    const auto count = static_cast<int>(SendMessageW(ListBox1, LB_GETSELCOUNT, 0, 0));
    // The count is negative when the list reports an error; that gives an empty result, as no
    // selection does. ListBox1SelectionChange joins neighbouring rows of the result: 2, 3, 4, 7
    // become the ranges 2 to 4 and 7 to 7.
    std::vector<int> selected(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0) {
        SendMessageW(ListBox1, LB_GETSELITEMS, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(selected.data()));
    }
    return selected;
}

void TForm1::selectAllFiles() {
    // The index -1 applies the change to all rows at once.
    SendMessageW(ListBox1, LB_SETSEL, TRUE, -1);
}

void TForm1::setPreviewLines(const LineBuffer* lines) {
    preview_.setLines(lines);
}

std::string TForm1::editText(HWND edit) const {
    return platform::toUtf8(windowText(edit));
}

void TForm1::setEditText(HWND edit, const std::string& text) {
    SetWindowTextW(edit, platform::toWide(text).c_str());
}

void TForm1::startSearchAnimation() {
    // Set first, so that each WM_SETCURSOR from here on keeps the wait cursor.
    animating_ = true;
    ShowWindow(Animate1, SW_SHOWNA);
    // Plays from the first frame to the last (-1) and repeats without end (-1) until
    // stopSearchAnimation.
    Animate_Play(Animate1, 0, -1, -1);
    // WM_SETCURSOR comes only when the mouse moves, so the cursor is also set directly.
    // UpdateWindow then paints what is pending, as no paint message is handled while the search
    // blocks the window.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    UpdateWindow(Form1);
}

void TForm1::stopSearchAnimation() {
    Animate_Stop(Animate1);
    Animate_Seek(Animate1, animationStopFrame);
    ShowWindow(Animate1, SW_HIDE);
    // Cleared before the pointer is set to its own place below: the WM_SETCURSOR this brings about
    // would otherwise put the wait cursor back.
    animating_ = false;
    POINT pointer;
    GetCursorPos(&pointer);
    SetCursorPos(pointer.x, pointer.y); // asks for the cursor of what lies beneath anew
}

} // namespace flugweg::win32
