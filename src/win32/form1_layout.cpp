// The controls of the main window: their places, sizes, texts, fonts and the tab order, which is
// the order they are made in.
#include "images/window_images.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/form1.h"
#include "win32/gdi_pixels.h"
#include "win32/panel.h"
#include "win32/speed_button.h"
#include "win32/spin_button.h"

namespace flugweg::win32 {
namespace {

// Panel2 sits right of Splitter1 and fills the rest of the window; its children are placed
// relative to it.
constexpr int splitterWidth = 3;
constexpr int clientHeight = 428;
constexpr int clientWidth = 780;

enum class FontKind { Window, Bold, Heading };

// A standard control on Panel2.
struct StandardControl {
    HWND TForm1::*member;
    int id;
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    RECT place; // left, top, right, bottom
    const wchar_t* text;
    FontKind font;
};

constexpr RECT at(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr DWORD label = child | SS_LEFT | SS_NOPREFIX;

// Labels first: they take no focus and stand in no tab order.
const StandardControl labels[] = {
    {&TForm1::Label3, idLabel3, L"STATIC", label, 0, at(0, 2, 178, 16),
     L"Auswahl der *.igc Dateien", FontKind::Heading},
    {&TForm1::Label4, idLabel4, L"STATIC", label, 0, at(446, 2, 225, 16),
     L"Zielverzeichnis der *.ovl Dateien", FontKind::Heading},
    {&TForm1::Label1, idLabel1, L"STATIC", label, 0, at(164, 24, 56, 13), L"Suchmaske",
     FontKind::Window},
    {&TForm1::Label2, idLabel2, L"STATIC", label, 0, at(375, 169, 62, 13), L"Abstand (km)",
     FontKind::Window},
    {&TForm1::Label6, idLabel6, L"STATIC", label, 0, at(375, 209, 28, 13), L"dz (m)",
     FontKind::Window},
};

// The windowed controls of Panel2 in their tab order, up to ListBox2; DirectoryListBox2, the
// panels and the spin buttons follow.
const StandardControl tabOrderStart[] = {
    {&TForm1::TreeView1, idTreeView1, WC_TREEVIEWW,
     child | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
     WS_EX_CLIENTEDGE, at(0, 64, 161, 185), L"", FontKind::Window},
    {&TForm1::Edit1, idEdit1, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
     at(164, 40, 76, 21), L"*.igc", FontKind::Window},
    {&TForm1::Button1, idButton1, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0,
     at(250, 40, 55, 21), L"Suchen", FontKind::Window},
    {&TForm1::Button2, idButton2, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0,
     at(314, 40, 55, 21), L"Alle", FontKind::Window},
    {&TForm1::ListBox1, idListBox1, L"LISTBOX",
     child | WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
     WS_EX_CLIENTEDGE, at(164, 64, 205, 185), L"", FontKind::Window},
    {&TForm1::EditDmin, idEditDmin, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
     at(376, 184, 44, 21), L"0.1", FontKind::Window},
    {&TForm1::EditdZ, idEditdZ, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
     at(376, 224, 44, 21), L"0", FontKind::Window},
    // The height given is the closed box's; the list drops below it.
    {&TForm1::DriveComboBox2, idDriveComboBox2, WC_COMBOBOXEXW,
     child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, at(446, 40, 132, 19 + 200), L"",
     FontKind::Window},
    // The preview: no tab stop, and no data of its own (the rows are drawn from the lines).
    {&TForm1::ListBox2, idListBox2, L"LISTBOX",
     child | WS_VSCROLL | WS_HSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT |
         LBS_NOTIFY,
     WS_EX_CLIENTEDGE, at(0, 288, 777, 113), L"", FontKind::Window},
    {&TForm1::DirectoryListBox2, idDirectoryListBox2, L"LISTBOX",
     child | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
         LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE, at(446, 64, 329, 185), L"", FontKind::Window},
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

} // namespace

void TForm1::createControls(HINSTANCE instance) {
    Splitter1 = CreateWindowExW(0, L"FlugwegSplitter", L"", child, 0, 0, splitterWidth,
                                clientHeight, Form1, menuId(idSplitter1), instance, nullptr);
    Panel2 = createPanel(Form1, idPanel2, PanelLook::Plain, L"",
                         at(splitterWidth, 0, clientWidth - splitterWidth, clientHeight));

    const auto make = [this, instance](const StandardControl& control) {
        const RECT& r = control.place;
        HWND window = CreateWindowExW(
            control.exStyle, control.windowClass, control.text, control.style, r.left, r.top,
            r.right - r.left, r.bottom - r.top, Panel2, menuId(control.id), instance, nullptr);
        setFont(window, control.font);
        this->*control.member = window;
    };
    // Labels size themselves to their text, as the layout's widths fit the Windows dialog font
    // and a wider face (Wine's stand-in for it) would cut off the last letters.
    for (const StandardControl& control : labels) {
        make(control);
        fitToText(this->*control.member);
    }
    // The speed buttons take no focus either.
    SpeedButton2 = createSpeedButton(Panel2, idSpeedButton2, L"Refresh", at(0, 24, 65, 37),
                                     images::refreshGlyph());
    SpeedButton3 = createSpeedButton(Panel2, idSpeedButton3, L"Konvertieren", at(371, 64, 73, 41),
                                     images::convertGlyph());
    setFont(SpeedButton2, FontKind::Window);
    setFont(SpeedButton3, FontKind::Window);

    for (const StandardControl& control : tabOrderStart) {
        make(control);
    }
    Panel3 = createPanel(Panel2, idPanel3, PanelLook::Captioned, L"Panel3", at(446, 250, 329, 21));
    Panel1 = createPanel(Panel2, idPanel1, PanelLook::Captioned, L"Panel1", at(0, 250, 369, 21));
    setFont(Panel3, FontKind::Bold);
    setFont(Panel1, FontKind::Bold);
    SpinButton1 = createSpinButton(Panel2, idSpinButton1, at(424, 184, 20, 25));
    SpinButton2 = createSpinButton(Panel2, idSpinButton2, at(424, 224, 20, 25));

    // The animation belongs to the window and lies over Panel2, hidden until a search runs.
    Animate1 = CreateWindowExW(0, ANIMATE_CLASSW, L"", WS_CHILD | ACS_TRANSPARENT | ACS_CENTER, 385,
                               112, 48, 50, Form1, menuId(idAnimate1), instance, nullptr);
    SetWindowPos(Animate1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    ImageList1 = makeImageList(images::imageList1());
    TreeView_SetImageList(TreeView1, ImageList1, TVSIL_NORMAL);
    TreeView_SetIndent(TreeView1, 19);
    SendMessageW(ListBox1, LB_SETITEMHEIGHT, 0, 13);
    fileList_.attach(ListBox1);
    SendMessageW(DriveComboBox2, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(ImageList1));
    SendMessageW(Edit1, EM_LIMITTEXT, 0, 0);
    preview_.attach(ListBox2);
    directoryList_.attach(DirectoryListBox2, ImageList1);
    fillDriveComboBox();
}

} // namespace flugweg::win32
