// The controls of the main window in one table: role, kind, parent, place and size, caption and
// font; the tab order is the order they are made in.
#include "images/window_images.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/gdi_pixels.h"
#include "win32/main_window.h"
#include "win32/panel.h"
#include "win32/spin_button.h"
#include "win32/tool_button.h"

#include <utility>

namespace flugweg::win32 {
namespace {

// controlPanel sits right of splitter and fills the rest of the window; its children are placed
// relative to it.
constexpr int splitterWidth = 3;
constexpr int clientHeight = 428;
constexpr int clientWidth = 780;

enum class FontKind { Window, Bold, Heading };

// Where a control sits: on the window itself or on the panel that fills it right of the splitter.
enum class Parent { Window, Panel };

// How a control is made: the system's classes through CreateWindowExW, the rest by their makers.
enum class Kind {
    Splitter,
    Panel,
    Label,
    ToolButton,
    Standard,
    CaptionPanel,
    SpinButton,
    Animation
};

// One control of the window: its role, how and where it is made, its caption and font. For the
// system's classes also the class and styles; for a tool button its glyph.
struct Control {
    HWND MainWindowControls::*role;
    int id;
    Kind kind;
    Parent parent;
    RECT place; // left, top, right, bottom
    const wchar_t* caption;
    FontKind font;
    const wchar_t* windowClass = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    images::Pixels (*glyph)() = nullptr;
};

constexpr RECT at(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

constexpr DWORD child = WS_CHILD | WS_VISIBLE;

// Every control, in the order they are made. Labels and tool buttons take no focus and stand in
// no tab order; the windowed controls after them are in their tab order (the order they are
// made in), up to the folder list. The animation belongs to the window and lies over the panel,
// hidden until a search runs. A captioned panel and a setting field start empty: the form gives
// them their text.
const Control controls[] = {
    {&MainWindowControls::splitter, idSplitter, Kind::Splitter, Parent::Window,
     at(0, 0, splitterWidth, clientHeight), L"", FontKind::Window},
    {&MainWindowControls::controlPanel, idControlPanel, Kind::Panel, Parent::Window,
     at(splitterWidth, 0, clientWidth - splitterWidth, clientHeight), L"", FontKind::Window},
    {&MainWindowControls::sourceHeading, idSourceHeading, Kind::Label, Parent::Panel,
     at(0, 2, 178, 16), L"Auswahl der *.igc Dateien", FontKind::Heading},
    {&MainWindowControls::targetHeading, idTargetHeading, Kind::Label, Parent::Panel,
     at(446, 2, 225, 16), L"Zielverzeichnis der *.ovl Dateien", FontKind::Heading},
    {&MainWindowControls::searchMaskLabel, idSearchMaskLabel, Kind::Label, Parent::Panel,
     at(164, 24, 56, 13), L"Suchmaske", FontKind::Window},
    {&MainWindowControls::dminLabel, idDminLabel, Kind::Label, Parent::Panel, at(375, 169, 62, 13),
     L"Abstand (km)", FontKind::Window},
    {&MainWindowControls::dzLabel, idDzLabel, Kind::Label, Parent::Panel, at(375, 209, 28, 13),
     L"dz (m)", FontKind::Window},
    {&MainWindowControls::refreshButton, idRefreshButton, Kind::ToolButton, Parent::Panel,
     at(0, 24, 65, 37), L"Refresh", FontKind::Window, nullptr, 0, 0, &images::refreshGlyph},
    {&MainWindowControls::convertButton, idConvertButton, Kind::ToolButton, Parent::Panel,
     at(371, 64, 73, 41), L"Konvertieren", FontKind::Window, nullptr, 0, 0, &images::convertGlyph},
    {&MainWindowControls::folderTree, idFolderTree, Kind::Standard, Parent::Panel,
     at(0, 64, 161, 185), L"", FontKind::Window, WC_TREEVIEWW,
     child | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
     WS_EX_CLIENTEDGE},
    {&MainWindowControls::searchMaskField, idSearchMaskField, Kind::Standard, Parent::Panel,
     at(164, 40, 76, 21), L"*.igc", FontKind::Window, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {&MainWindowControls::searchButton, idSearchButton, Kind::Standard, Parent::Panel,
     at(250, 40, 55, 21), L"Suchen", FontKind::Window, L"BUTTON",
     child | WS_TABSTOP | BS_PUSHBUTTON},
    {&MainWindowControls::selectAllButton, idSelectAllButton, Kind::Standard, Parent::Panel,
     at(314, 40, 55, 21), L"Alle", FontKind::Window, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON},
    {&MainWindowControls::fileList, idFileList, Kind::Standard, Parent::Panel,
     at(164, 64, 205, 185), L"", FontKind::Window, L"LISTBOX",
     child | WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
     WS_EX_CLIENTEDGE},
    {&MainWindowControls::dminField, idDminField, Kind::Standard, Parent::Panel,
     at(376, 184, 44, 21), L"", FontKind::Window, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {&MainWindowControls::dzField, idDzField, Kind::Standard, Parent::Panel, at(376, 224, 44, 21),
     L"", FontKind::Window, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    // The height given is the closed box's; the list drops below it.
    {&MainWindowControls::targetDriveBox, idTargetDriveBox, Kind::Standard, Parent::Panel,
     at(446, 40, 132, 19 + 200), L"", FontKind::Window, WC_COMBOBOXEXW,
     child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    // The preview: no tab stop, and no data of its own (the rows are drawn from the lines).
    {&MainWindowControls::previewList, idPreviewList, Kind::Standard, Parent::Panel,
     at(0, 288, 777, 113), L"", FontKind::Window, L"LISTBOX",
     child | WS_VSCROLL | WS_HSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT |
         LBS_NOTIFY,
     WS_EX_CLIENTEDGE},
    {&MainWindowControls::targetFolderList, idTargetFolderList, Kind::Standard, Parent::Panel,
     at(446, 64, 329, 185), L"", FontKind::Window, L"LISTBOX",
     child | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
         LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE},
    {&MainWindowControls::targetFolderCaption, idTargetFolderCaption, Kind::CaptionPanel,
     Parent::Panel, at(446, 250, 329, 21), L"", FontKind::Bold},
    {&MainWindowControls::sourceFolderCaption, idSourceFolderCaption, Kind::CaptionPanel,
     Parent::Panel, at(0, 250, 369, 21), L"", FontKind::Bold},
    {&MainWindowControls::dminSpin, idDminSpin, Kind::SpinButton, Parent::Panel,
     at(424, 184, 20, 25), L"", FontKind::Window},
    {&MainWindowControls::dzSpin, idDzSpin, Kind::SpinButton, Parent::Panel, at(424, 224, 20, 25),
     L"", FontKind::Window},
    {&MainWindowControls::searchAnimation, idSearchAnimation, Kind::Animation, Parent::Window,
     at(385, 112, 48, 50), L"", FontKind::Window, ANIMATE_CLASSW,
     WS_CHILD | ACS_TRANSPARENT | ACS_CENTER},
};

HFONT fontOf(FontKind kind) {
    const Fonts& fonts = Fonts::get();
    switch (kind) {
    case FontKind::Bold:
        return fonts.bold;
    case FontKind::Heading:
        return fonts.heading;
    case FontKind::Window:
        break;
    }
    return fonts.window;
}

HMENU menuId(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

void setFont(HWND control, FontKind kind) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(kind)), FALSE);
}

void fitToText(HWND label) {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(label, text, 256);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT place;
    GetWindowRect(label, &place);
    if (size.cx > place.right - place.left) {
        SetWindowPos(label, nullptr, 0, 0, size.cx, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HWND makeControl(const Control& control, HWND window, HWND panel, HINSTANCE instance) {
    const HWND parent = control.parent == Parent::Window ? window : panel;
    const RECT& r = control.place;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    switch (control.kind) {
    case Kind::Splitter:
        return CreateWindowExW(0, L"FlugwegSplitter", control.caption, child, r.left, r.top, width,
                               height, parent, menuId(control.id), instance, nullptr);
    case Kind::Panel:
        return createPanel(parent, control.id, PanelLook::Plain, control.caption, r);
    case Kind::CaptionPanel:
        return createPanel(parent, control.id, PanelLook::Captioned, control.caption, r);
    case Kind::ToolButton:
        return createToolButton(parent, control.id, control.caption, r, control.glyph());
    case Kind::SpinButton:
        return createSpinButton(parent, control.id, r);
    case Kind::Label:
        return CreateWindowExW(0, L"STATIC", control.caption, child | SS_LEFT | SS_NOPREFIX, r.left,
                               r.top, width, height, parent, menuId(control.id), instance, nullptr);
    case Kind::Standard:
    case Kind::Animation:
        break;
    }
    return CreateWindowExW(control.exStyle, control.windowClass, control.caption, control.style,
                           r.left, r.top, width, height, parent, menuId(control.id), instance,
                           nullptr);
}

// How the panel's controls follow an enlarged window; the rest stay at the top left.
const std::pair<HWND MainWindowControls::*, Growth> growths[] = {
    {&MainWindowControls::targetHeading, Growth::Right},
    {&MainWindowControls::targetDriveBox, Growth::Right},
    {&MainWindowControls::folderTree, Growth::TallBeside},
    {&MainWindowControls::fileList, Growth::FileList},
    {&MainWindowControls::convertButton, Growth::Right},
    {&MainWindowControls::dminLabel, Growth::Right},
    {&MainWindowControls::dminField, Growth::Right},
    {&MainWindowControls::dminSpin, Growth::Right},
    {&MainWindowControls::dzLabel, Growth::Right},
    {&MainWindowControls::dzField, Growth::Right},
    {&MainWindowControls::dzSpin, Growth::Right},
    {&MainWindowControls::targetFolderList, Growth::TallRight},
    {&MainWindowControls::sourceFolderCaption, Growth::Below},
    {&MainWindowControls::targetFolderCaption, Growth::BelowRight},
    {&MainWindowControls::previewList, Growth::Preview},
    {&MainWindowControls::searchAnimation, Growth::CentredOnList},
};

} // namespace

void MainWindow::placeGrowingControls(int panelWidth, int panelHeight) {
    for (const GrowingControl& item : growing_) {
        const ScreenRect place = grownPlace(item.laidOut, item.growth, clientWidth - splitterWidth,
                                            clientHeight, panelWidth, panelHeight);
        // A control that only moves keeps its size: the drive list's window is its closed box,
        // and the height it was made with is that of the list it drops.
        const bool moves = place.width == item.laidOut.width && place.height == item.laidOut.height;
        SetWindowPos(item.control, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | (moves ? SWP_NOSIZE : 0));
        InvalidateRect(item.control, nullptr, TRUE);
    }
}

void MainWindow::createControls(HINSTANCE instance) {
    for (const Control& control : controls) {
        const HWND window = makeControl(control, window_, controls_.controlPanel, instance);
        controls_.*control.role = window;
        if (control.kind != Kind::Splitter && control.kind != Kind::Panel &&
            control.kind != Kind::SpinButton && control.kind != Kind::Animation) {
            setFont(window, control.font);
        }
        // Labels size themselves to their text, as the layout's widths fit the Windows dialog
        // font and a wider face (Wine's stand-in for it) would cut off the last letters.
        if (control.kind == Kind::Label) {
            fitToText(window);
        }
    }
    SetWindowPos(controls_.searchAnimation, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (const auto& [role, growth] : growths) {
        const HWND control = controls_.*role;
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
        growing_.push_back({control, {r.left, r.top, r.right - r.left, r.bottom - r.top}, growth});
    }

    folderImages_ = makeImageList(images::folderImages());
    TreeView_SetImageList(controls_.folderTree, folderImages_, TVSIL_NORMAL);
    TreeView_SetIndent(controls_.folderTree, 19);
    SendMessageW(controls_.fileList, LB_SETITEMHEIGHT, 0, 13);
    fileListBox_.attach(controls_.fileList);
    SendMessageW(controls_.targetDriveBox, CBEM_SETIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(folderImages_));
    SendMessageW(controls_.searchMaskField, EM_LIMITTEXT, 0, 0);
    preview_.attach(controls_.previewList);
    directoryList_.attach(controls_.targetFolderList, folderImages_);
    fillDriveComboBox();
}

} // namespace flugweg::win32
