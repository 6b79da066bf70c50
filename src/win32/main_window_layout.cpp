// The main window's controls made from the layout's table: each kind rendered by the system's
// classes or this program's own.
#include "form/main_window_layout.h"

#include "images/window_images.h"
#include "platform/wide_text.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/gdi_pixels.h"
#include "win32/main_window.h"
#include "win32/panel.h"
#include "win32/spin_button.h"
#include "win32/tool_button.h"

#include <stdexcept>
#include <string>

namespace flugweg::win32 {
namespace {

// Includes WS_VISIBLE, so controls built on it appear together with their parent; a control that
// must start hidden spells out WS_CHILD alone.
constexpr DWORD child = WS_CHILD | WS_VISIBLE;

// The handle of `role` among the window's controls.
HWND& handleOf(MainWindowControls& c, ControlRole role) {
    // Returns a reference into the struct, so createControls stores a new handle through it and
    // later reads the same field back by role. Without a default label, a compiler that checks
    // enum switches can point out a role that has no case.
    switch (role) {
    case ControlRole::splitter:
        return c.splitter;
    case ControlRole::controlPanel:
        return c.controlPanel;
    case ControlRole::sourceHeading:
        return c.sourceHeading;
    case ControlRole::targetHeading:
        return c.targetHeading;
    case ControlRole::refreshButton:
        return c.refreshButton;
    case ControlRole::searchMaskLabel:
        return c.searchMaskLabel;
    case ControlRole::searchMaskField:
        return c.searchMaskField;
    case ControlRole::searchButton:
        return c.searchButton;
    case ControlRole::selectAllButton:
        return c.selectAllButton;
    case ControlRole::targetDriveBox:
        return c.targetDriveBox;
    case ControlRole::folderTree:
        return c.folderTree;
    case ControlRole::fileList:
        return c.fileList;
    case ControlRole::convertButton:
        return c.convertButton;
    case ControlRole::targetFolderList:
        return c.targetFolderList;
    case ControlRole::dminLabel:
        return c.dminLabel;
    case ControlRole::dminField:
        return c.dminField;
    case ControlRole::dminSpin:
        return c.dminSpin;
    case ControlRole::dzLabel:
        return c.dzLabel;
    case ControlRole::dzField:
        return c.dzField;
    case ControlRole::dzSpin:
        return c.dzSpin;
    case ControlRole::sourceFolderCaption:
        return c.sourceFolderCaption;
    case ControlRole::targetFolderCaption:
        return c.targetFolderCaption;
    case ControlRole::previewList:
        return c.previewList;
    case ControlRole::searchAnimation:
        return c.searchAnimation;
    }
    // Reached only by a role that no case lists; throwing keeps its handle from landing in another
    // control's field.
    throw std::logic_error("a control role without a handle");
}

// The system's class, styles and extended styles of a kind the system draws.
struct SystemClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

// Kinds built by this program's own create functions yield a null class name. makeControl returns
// for those four kinds before it asks here, so the empty result does not reach CreateWindowExW.
SystemClass systemClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::label:
        // SS_NOPREFIX shows an ampersand in the caption as it is instead of underlining the letter
        // after it.
        return {L"STATIC", child | SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::button:
        return {L"BUTTON", child | BS_PUSHBUTTON, 0};
    case ControlKind::edit:
    case ControlKind::settingEdit:
        return {L"EDIT", child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::tree:
        // TVS_SHOWSELALWAYS keeps the current folder marked while another control has the focus.
        return {WC_TREEVIEWW,
                child | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                WS_EX_CLIENTEDGE};
    case ControlKind::fileList:
        // LBS_HASSTRINGS makes the box keep the text of its rows although the program draws them,
        // and LBS_NOTIFY is what makes it report selection changes and double-clicks to its
        // parent.
        return {L"LISTBOX",
                child | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                    LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                WS_EX_CLIENTEDGE};
    case ControlKind::driveBox:
        return {WC_COMBOBOXEXW, child | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    // No data of its own: the rows are drawn from the lines.
    case ControlKind::lineList:
        // LBS_NODATA is valid only with LBS_OWNERDRAWFIXED and without LBS_HASSTRINGS or LBS_SORT.
        // The box then knows just a number of rows, which PreviewList sets with LB_SETCOUNT.
        return {L"LISTBOX",
                child | WS_VSCROLL | WS_HSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED |
                    LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                WS_EX_CLIENTEDGE};
    case ControlKind::folderList:
        return {L"LISTBOX",
                child | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                    LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE};
    // Hidden until a search runs.
    case ControlKind::animation:
        // ACS_CENTER keeps the window at its laid-out size with the clip in the middle; without it
        // the control would resize itself to the clip.
        return {ANIMATE_CLASSW, WS_CHILD | ACS_TRANSPARENT | ACS_CENTER, 0};
    case ControlKind::splitter:
        // Not a system class: it must be registered before the splitter's row is created, or
        // CreateWindowExW fails and returns null.
        return {L"FlugwegSplitter", child, 0};
    case ControlKind::panel:
    case ControlKind::toolButton:
    case ControlKind::spin:
    case ControlKind::captionPanel:
        break;
    }
    return {nullptr, 0, 0};
}

// The glyph of a tool button.
images::Pixels glyphOf(ControlRole role) {
    // A further tool button needs its own case here, as any role but convertButton gets the
    // refresh glyph.
    return role == ControlRole::convertButton ? images::convertGlyph() : images::refreshGlyph();
}

HFONT fontOf(ControlFont kind) {
    const Fonts& fonts = Fonts::get();
    switch (kind) {
    case ControlFont::bold:
        return fonts.bold;
    case ControlFont::heading:
        return fonts.heading;
    case ControlFont::window:
        break;
    }
    return fonts.window;
}

// For a child window, the menu argument of CreateWindowExW carries the control's id. The step
// through INT_PTR widens the int to the size of a pointer first.
HMENU menuId(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The control uses the font without owning it, so the font must outlive the control. FALSE leaves
// out an immediate redraw.
void setFont(HWND control, ControlFont kind) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(kind)), FALSE);
}

// Only ever widens a label: one laid out 60 wide whose text measures 72 becomes 72 wide, while a
// text of 50 leaves it at 60. It measures with the label's own font, so setFont has to run first.
void fitToText(HWND label) {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(label, text, 256);
    HDC dc = GetDC(label);
    // A fresh device context holds the system font, which would give the wrong width. The old font
    // goes back in before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT place;
    GetWindowRect(label, &place);
    // The rectangle is in screen coordinates, but only its differences are used, so it needs no
    // mapping to the parent.
    if (size.cx > place.right - place.left) {
        SetWindowPos(label, nullptr, 0, 0, size.cx, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The drive box's list drops below its closed box: the height it is made with is the list's.
constexpr int driveListHeight = 200;

HWND makeControl(const ControlLayout& row, HWND window, HWND panel, HINSTANCE instance) {
    // The panel's handle comes from the controls made so far. The panel's row must therefore
    // precede the rows placed on it, as a WS_CHILD window cannot be created without a parent.
    const HWND parent = row.parent == ControlParent::window ? window : panel;
    const int id = controlId(row.role);
    const std::wstring caption = platform::toWide(row.caption);
    const ScreenRect& r = row.place;
    const RECT place{r.left, r.top, r.right(), r.bottom()};
    switch (row.kind) {
    case ControlKind::panel:
        return createPanel(parent, id, PanelLook::Plain, caption.c_str(), place);
    case ControlKind::captionPanel:
        return createPanel(parent, id, PanelLook::Captioned, caption.c_str(), place);
    case ControlKind::toolButton:
        return createToolButton(parent, id, caption.c_str(), place, glyphOf(row.role));
    case ControlKind::spin:
        return createSpinButton(parent, id, place);
    default:
        break;
    }
    const SystemClass system = systemClassOf(row.kind);
    // Reaches only the kinds created below; those returned from the switch above get no tab stop
    // style from here.
    const DWORD tabStop = row.tabOrder > 0 ? WS_TABSTOP : 0;
    // A drive box laid out 22 high is created 222 high, and its closed box still takes only the
    // height it needs.
    const int height = row.kind == ControlKind::driveBox ? r.height + driveListHeight : r.height;
    return CreateWindowExW(system.exStyle, system.name, caption.c_str(), system.style | tabStop,
                           r.left, r.top, r.width, height, parent, menuId(id), instance, nullptr);
}

} // namespace

// Each place is worked out from the laid-out rectangle and not from the current one, so rounding
// does not add up over many resizes, and returning to the laid-out panel size starts from the same
// numbers.
void MainWindow::placeGrowingControls(int panelWidth, int panelHeight) {
    const ScreenRect laidOut = main_window::panelPlace();
    for (const GrowingControl& item : growing_) {
        const ScreenRect place = grownPlace(item.laidOut, item.growth, laidOut.width,
                                            laidOut.height, panelWidth, panelHeight);
        // A control that only moves keeps its size: the drive list's window is its closed box,
        // and the height it was made with is that of the list it drops.
        const bool moves = place.width == item.laidOut.width && place.height == item.laidOut.height;
        SetWindowPos(item.control, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | (moves ? SWP_NOSIZE : 0));
        // Moving a window may copy its old pixels along, so the whole control is marked for
        // repainting.
        InvalidateRect(item.control, nullptr, TRUE);
    }
}

// Works in passes: every row is created and given its font, then the tab order is set, then the
// growing controls are recorded, and last the images and list helpers are attached. The later
// passes look handles up by role, so all rows must exist by then.
void MainWindow::createControls(HINSTANCE instance) {
    for (const ControlLayout& row : main_window::controls()) {
        const HWND made = makeControl(row, window_, controls_.controlPanel, instance);
        handleOf(controls_, row.role) = made;
        // A captionPanel does get a font, as its painting asks the window for one with WM_GETFONT.
        if (row.kind != ControlKind::splitter && row.kind != ControlKind::panel &&
            row.kind != ControlKind::spin && row.kind != ControlKind::animation) {
            setFont(made, row.font);
        }
        // Labels size themselves to their text, as the layout's widths fit the Windows dialog
        // font and a wider face (Wine's stand-in for it) would cut off the last letters.
        if (row.kind == ControlKind::label) {
            fitToText(made);
        }
    }
    // The tab order is the order of the tab stops among their siblings.
    HWND previous = nullptr;
    for (const ControlRole role : main_window::tabStops()) {
        const HWND stop = handleOf(controls_, role);
        if (previous != nullptr) {
            // Puts each stop directly behind the one before it: for A, B, C, first B goes behind
            // A, then C behind B. The first stop stays where it was created.
            SetWindowPos(stop, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        previous = stop;
    }
    // On top of its siblings, so that a control it overlaps does not cover it.
    SetWindowPos(controls_.searchAnimation, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (const ControlLayout& row : main_window::controls()) {
        if (row.growth == Growth::Fixed) {
            continue;
        }
        // The place is read back from the window rather than taken from the row, because fitToText
        // may have widened a label and a drive box reports its closed height.
        const HWND control = handleOf(controls_, row.role);
        RECT r;
        GetWindowRect(control, &r);
        // SetWindowPos expects a child's place in its parent's client coordinates, so both corners
        // are mapped from the screen. With the parent's client area starting at 300, a left edge
        // of 320 becomes 20.
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
        growing_.push_back(
            {control, {r.left, r.top, r.right - r.left, r.bottom - r.top}, row.growth});
    }

    // One image list serves the tree, the drive box and the target folder list. The tree and the
    // drive box do not take ownership of it, so it has to outlive their use of it.
    folderImages_ = makeImageList(images::folderImages());
    TreeView_SetImageList(controls_.folderTree, folderImages_, TVSIL_NORMAL);
    TreeView_SetIndent(controls_.folderTree, main_window::treeIndent);
    SendMessageW(controls_.fileList, LB_SETITEMHEIGHT, 0, main_window::listRowHeight);
    fileListBox_.attach(controls_.fileList);
    SendMessageW(controls_.targetDriveBox, CBEM_SETIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(folderImages_));
    // Zero does not forbid input: it raises the edit control's default text limit to the largest
    // it supports.
    SendMessageW(controls_.searchMaskField, EM_LIMITTEXT, 0, 0);
    preview_.attach(controls_.previewList);
    directoryList_.attach(controls_.targetFolderList, folderImages_);
    fillDriveComboBox();
}

} // namespace flugweg::win32
