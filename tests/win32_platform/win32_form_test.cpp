// The Windows program's main window as the layout gives it: every control's place, size, text
// and font, the tab order and tab stops, the preview without data of its own, the animation.
// Needs a display (Wine on X); skipped where no window can be made.
#include "platform/wide_text.h"
#include "win32/form1.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace flugweg::win32 {
namespace {

std::unique_ptr<TForm1> makeForm() {
    try {
        return std::make_unique<TForm1>(GetModuleHandleW(nullptr));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

std::wstring textOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The control's place in its parent's client area.
RECT placeOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

class Win32Form : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = makeForm();
        if (!form_) {
            GTEST_SKIP() << "no display";
        }
    }
    std::unique_ptr<TForm1> form_;
};

TEST_F(Win32Form, ControlsSitWhereTheLayoutPutsThem) {
    struct Place {
        HWND TForm1::*control;
        int left, top, width, height;
        const wchar_t* text; // null: not checked
        bool label;          // a label may be wider, to fit its text
    };
    const Place places[] = {
        {&TForm1::Label3, 0, 2, 178, 16, L"Auswahl der *.igc Dateien", true},
        {&TForm1::Label4, 446, 2, 225, 16, L"Zielverzeichnis der *.ovl Dateien", true},
        {&TForm1::SpeedButton2, 0, 24, 65, 37, L"Refresh", false},
        {&TForm1::Label1, 164, 24, 56, 13, L"Suchmaske", true},
        {&TForm1::Edit1, 164, 40, 76, 21, L"*.igc", false},
        {&TForm1::Button1, 250, 40, 55, 21, L"Suchen", false},
        {&TForm1::Button2, 314, 40, 55, 21, L"Alle", false},
        {&TForm1::TreeView1, 0, 64, 161, 185, nullptr, false},
        {&TForm1::ListBox1, 164, 64, 205, 185, nullptr, false},
        {&TForm1::SpeedButton3, 371, 64, 73, 41, L"Konvertieren", false},
        {&TForm1::DirectoryListBox2, 446, 64, 329, 185, nullptr, false},
        {&TForm1::Label2, 375, 169, 62, 13, L"Abstand (km)", true},
        {&TForm1::EditDmin, 376, 184, 44, 21, nullptr, false},
        {&TForm1::SpinButton1, 424, 184, 20, 25, nullptr, false},
        {&TForm1::Label6, 375, 209, 28, 13, L"dz (m)", true},
        {&TForm1::EditdZ, 376, 224, 44, 21, nullptr, false},
        {&TForm1::SpinButton2, 424, 224, 20, 25, nullptr, false},
        {&TForm1::Panel1, 0, 250, 369, 21, L"Panel1", false},
        {&TForm1::Panel3, 446, 250, 329, 21, nullptr, false},
        {&TForm1::ListBox2, 0, 288, 777, 113, nullptr, false},
    };
    for (const Place& p : places) {
        const HWND control = form_.get()->*p.control;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control), form_->Panel2);
        const RECT r = placeOf(control);
        EXPECT_EQ(r.left, p.left) << p.left << "," << p.top;
        EXPECT_EQ(r.top, p.top) << p.left << "," << p.top;
        EXPECT_EQ(r.bottom - r.top, p.height) << p.left << "," << p.top;
        if (p.label) {
            EXPECT_GE(r.right - r.left, p.width) << p.left << "," << p.top;
        } else {
            EXPECT_EQ(r.right - r.left, p.width) << p.left << "," << p.top;
        }
        if (p.text != nullptr) {
            EXPECT_EQ(textOf(control), p.text);
        }
    }
    const RECT panel = placeOf(form_->Panel2);
    EXPECT_EQ(panel.left, 3);
    EXPECT_EQ(panel.top, 0);
    const RECT animation = placeOf(form_->Animate1);
    EXPECT_EQ(GetParent(form_->Animate1), form_->Form1);
    EXPECT_EQ(animation.left, 385);
    EXPECT_EQ(animation.top, 112);
    EXPECT_FALSE(IsWindowVisible(form_->Animate1));
    EXPECT_EQ(textOf(form_->Form1), L"Konvertierung von *.igc Dateien in *.ovl Dateien für Karvo");
    RECT outer;
    GetWindowRect(form_->Form1, &outer);
    EXPECT_EQ(outer.right - outer.left, TForm1::formWidth);
    EXPECT_EQ(outer.bottom - outer.top, TForm1::formHeight);
    // Panel3 shows the target folder from the start.
    EXPECT_NE(textOf(form_->Panel3), L"Panel3");
}

TEST_F(Win32Form, FontsAreTheDialogFontWithBoldHeadingsAndPanels) {
    for (HWND control : {form_->Edit1, form_->Button1, form_->ListBox1, form_->Label1,
                         form_->SpeedButton3, form_->EditdZ}) {
        const LOGFONTW font = fontOf(control);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_LT(font.lfWeight, FW_BOLD);
    }
    for (HWND heading : {form_->Label3, form_->Label4}) {
        EXPECT_EQ(fontOf(heading).lfHeight, -13);
        EXPECT_EQ(fontOf(heading).lfWeight, FW_BOLD);
    }
    for (HWND panel : {form_->Panel1, form_->Panel3}) {
        EXPECT_EQ(fontOf(panel).lfHeight, -11);
        EXPECT_EQ(fontOf(panel).lfWeight, FW_BOLD);
    }
}

TEST_F(Win32Form, TabStopsInTheLayoutsOrder) {
    std::vector<HWND> order;
    HWND at = form_->TreeView1;
    do {
        order.push_back(at);
        at = GetNextDlgTabItem(form_->Form1, at, FALSE);
    } while (at != nullptr && at != form_->TreeView1 && order.size() < 20);
    const std::vector<HWND> expected{
        form_->TreeView1, form_->Edit1,          form_->Button1,
        form_->Button2,   form_->ListBox1,       form_->EditDmin,
        form_->EditdZ,    form_->DriveComboBox2, form_->DirectoryListBox2};
    EXPECT_EQ(order, expected);
    for (HWND noStop : {form_->ListBox2, form_->Panel1, form_->Panel3, form_->SpinButton1,
                        form_->SpinButton2, form_->SpeedButton2, form_->SpeedButton3}) {
        EXPECT_EQ(GetWindowLongPtrW(noStop, GWL_STYLE) & WS_TABSTOP, 0);
    }
}

TEST_F(Win32Form, PreviewHoldsNoDataOfItsOwn) {
    const auto style = GetWindowLongPtrW(form_->ListBox2, GWL_STYLE);
    EXPECT_NE(style & LBS_NODATA, 0);
    // Two million lines cost the list box nothing but their count.
    std::string text;
    for (int i = 0; i < 2'000'000; ++i) {
        text += "B\n";
    }
    const LineBuffer lines(std::move(text));
    form_->setPreviewLines(&lines);
    EXPECT_EQ(SendMessageW(form_->ListBox2, LB_GETCOUNT, 0, 0), 2'000'000);
    form_->setPreviewLines(nullptr);
    EXPECT_EQ(SendMessageW(form_->ListBox2, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(Win32Form, FileListSelectsSeveralAndAll) {
    EXPECT_NE(GetWindowLongPtrW(form_->ListBox1, GWL_STYLE) & LBS_EXTENDEDSEL, 0);
    form_->setFileList({"C:\\a.igc", "C:\\Flüge\\b.igc", "C:\\c.igc"});
    EXPECT_EQ(SendMessageW(form_->ListBox1, LB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(form_->selectedFiles().empty());
    form_->selectAllFiles();
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1, 2}));
    wchar_t entry[64] = {};
    SendMessageW(form_->ListBox1, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry));
    EXPECT_EQ(std::wstring(entry), L"C:\\Flüge\\b.igc");
    form_->removeFileEntry(1);
    EXPECT_EQ(SendMessageW(form_->ListBox1, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1}));
    form_->setFileEntrySelected(0, false);
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{1}));
}

TEST_F(Win32Form, FileListShowsPathsShortenedWithTheWholePathAsTooltip) {
    HWND list = form_->ListBox1;
    const auto style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_NE(style & LBS_OWNERDRAWFIXED, 0);
    EXPECT_NE(style & LBS_HASSTRINGS, 0);
    EXPECT_EQ(style & WS_HSCROLL, 0);
    const std::wstring longPath =
        L"C:\\Fl\u00FCge\\Saison 2025\\Alpen\\Juni\\Woche 25\\2025-06-18 Sp\u00E4ni.igc";
    form_->setFileList({platform::toUtf8(longPath), "C:\\a.igc"});
    wchar_t entry[128] = {};
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(entry));
    EXPECT_EQ(std::wstring(entry), longPath); // the entry is the whole path

    // As a row of the list draws it with the list's font: the drive, "…", the folder nearest to
    // the file and the file name.
    RECT client;
    GetClientRect(list, &client);
    const int width = client.right - 4;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    const std::wstring shown = FileListBox::elidedPath(dc, longPath, width);
    SIZE extent{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    const std::wstring shortShown = FileListBox::elidedPath(dc, L"C:\\a.igc", width);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    EXPECT_LE(extent.cx, width);
    EXPECT_EQ(shown.rfind(L"C:\\", 0), 0u) << platform::toUtf8(shown);
    EXPECT_NE(shown.find(L"\u2026"), std::wstring::npos) << platform::toUtf8(shown);
    EXPECT_TRUE(shown.ends_with(L"\\Woche 25\\2025-06-18 Sp\u00E4ni.igc"))
        << platform::toUtf8(shown);
    EXPECT_EQ(shortShown, L"C:\\a.igc");

    // The tooltip asks for its text when it shows: the whole path of the entry under the mouse.
    HWND tip = form_->fileListTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const auto tipAt = [&](int y) {
        SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = tip;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(list);
        info.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return std::wstring(info.lpszText != nullptr ? info.lpszText : info.szText);
    };
    EXPECT_EQ(tipAt(row / 2), longPath);
    EXPECT_EQ(tipAt(row + row / 2), L"C:\\a.igc");
    EXPECT_EQ(tipAt(4 * row), L""); // below the last entry
}

TEST_F(Win32Form, TargetFolderMovesTheCurrentFolderAndPanel3) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::string folder = platform::toUtf8(temp) + "Zielordner \xC3\xBC";
    CreateDirectoryW(platform::toWide(folder).c_str(), nullptr);
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);

    ASSERT_TRUE(form_->setTargetFolder(folder));
    EXPECT_EQ(platform::toUtf8(textOf(form_->Panel3)), folder);
    wchar_t now[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, now);
    EXPECT_EQ(platform::toUtf8(now), folder);

    EXPECT_FALSE(form_->setTargetFolder(folder + "\\fehlt"));
    EXPECT_EQ(platform::toUtf8(textOf(form_->Panel3)), folder);

    SetCurrentDirectoryW(before);
    RemoveDirectoryW(platform::toWide(folder).c_str());
}

TEST_F(Win32Form, SearchAnimationShowsAndHides) {
    form_->startSearchAnimation();
    EXPECT_TRUE(IsWindowVisible(form_->Animate1) || !IsWindowVisible(form_->Form1));
    EXPECT_NE(GetWindowLongPtrW(form_->Animate1, GWL_STYLE) & WS_VISIBLE, 0);
    form_->stopSearchAnimation();
    EXPECT_EQ(GetWindowLongPtrW(form_->Animate1, GWL_STYLE) & WS_VISIBLE, 0);
}

} // namespace
} // namespace flugweg::win32
