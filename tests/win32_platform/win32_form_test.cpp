// The Windows program's main window as the layout gives it: every control's place, size, text
// and font, the tab order and tab stops, the preview without data of its own, the animation.
// Needs a display (Wine on X); skipped where no window can be made.
#include "platform/wide_text.h"
#include "win32/gdi_pixels.h"
#include "win32/main_window.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace flugweg::win32 {
namespace {

std::unique_ptr<MainWindow> makeForm() {
    try {
        return std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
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
    std::unique_ptr<MainWindow> form_;
};

TEST_F(Win32Form, ControlsSitWhereTheLayoutPutsThem) {
    struct Place {
        HWND MainWindow::*control;
        int left, top, width, height;
        const wchar_t* text; // null: not checked
        bool label;          // a label may be wider, to fit its text
    };
    const Place places[] = {
        {&MainWindow::sourceHeading, 0, 2, 178, 16, L"Auswahl der *.igc Dateien", true},
        {&MainWindow::targetHeading, 446, 2, 225, 16, L"Zielverzeichnis der *.ovl Dateien", true},
        {&MainWindow::refreshButton, 0, 24, 65, 37, L"Refresh", false},
        {&MainWindow::searchMaskLabel, 164, 24, 56, 13, L"Suchmaske", true},
        {&MainWindow::searchMaskField, 164, 40, 76, 21, L"*.igc", false},
        {&MainWindow::searchButton, 250, 40, 55, 21, L"Suchen", false},
        {&MainWindow::selectAllButton, 314, 40, 55, 21, L"Alle", false},
        {&MainWindow::folderTree, 0, 64, 161, 185, nullptr, false},
        {&MainWindow::fileList, 164, 64, 205, 185, nullptr, false},
        {&MainWindow::convertButton, 371, 64, 73, 41, L"Konvertieren", false},
        {&MainWindow::targetFolderList, 446, 64, 329, 185, nullptr, false},
        {&MainWindow::dminLabel, 375, 169, 62, 13, L"Abstand (km)", true},
        {&MainWindow::dminField, 376, 184, 44, 21, nullptr, false},
        {&MainWindow::dminSpin, 424, 184, 20, 25, nullptr, false},
        {&MainWindow::dzLabel, 375, 209, 28, 13, L"dz (m)", true},
        {&MainWindow::dzField, 376, 224, 44, 21, nullptr, false},
        {&MainWindow::dzSpin, 424, 224, 20, 25, nullptr, false},
        {&MainWindow::sourceFolderCaption, 0, 250, 369, 21, nullptr, false},
        {&MainWindow::targetFolderCaption, 446, 250, 329, 21, nullptr, false},
        {&MainWindow::previewList, 0, 288, 777, 113, nullptr, false},
    };
    for (const Place& p : places) {
        const HWND control = form_.get()->*p.control;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control), form_->controlPanel);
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
    const RECT panel = placeOf(form_->controlPanel);
    EXPECT_EQ(panel.left, 3);
    EXPECT_EQ(panel.top, 0);
    const RECT animation = placeOf(form_->searchAnimation);
    EXPECT_EQ(GetParent(form_->searchAnimation), form_->mainWindow);
    EXPECT_EQ(animation.left, 385);
    EXPECT_EQ(animation.top, 112);
    EXPECT_FALSE(IsWindowVisible(form_->searchAnimation));
    EXPECT_EQ(textOf(form_->mainWindow),
              L"Konvertierung von *.igc Dateien in *.ovl Dateien für Karvo");
    RECT outer;
    GetWindowRect(form_->mainWindow, &outer);
    EXPECT_EQ(outer.right - outer.left, MainWindow::formWidth);
    EXPECT_EQ(outer.bottom - outer.top, MainWindow::formHeight);
    // targetFolderCaption shows the target folder from the start.
    EXPECT_FALSE(textOf(form_->targetFolderCaption).empty());
    // The source folder caption shows the form's caption for no chosen folder.
    EXPECT_EQ(textOf(form_->sourceFolderCaption), platform::toWide(FolderTree::unchosenCaption));
}

TEST_F(Win32Form, FontsAreTheDialogFontWithBoldHeadingsAndPanels) {
    for (HWND control : {form_->searchMaskField, form_->searchButton, form_->fileList,
                         form_->searchMaskLabel, form_->convertButton, form_->dzField}) {
        const LOGFONTW font = fontOf(control);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_LT(font.lfWeight, FW_BOLD);
    }
    for (HWND heading : {form_->sourceHeading, form_->targetHeading}) {
        EXPECT_EQ(fontOf(heading).lfHeight, -13);
        EXPECT_EQ(fontOf(heading).lfWeight, FW_BOLD);
    }
    for (HWND panel : {form_->sourceFolderCaption, form_->targetFolderCaption}) {
        EXPECT_EQ(fontOf(panel).lfHeight, -11);
        EXPECT_EQ(fontOf(panel).lfWeight, FW_BOLD);
    }
}

TEST_F(Win32Form, TabStopsInTheLayoutsOrder) {
    std::vector<HWND> order;
    HWND at = form_->folderTree;
    do {
        order.push_back(at);
        at = GetNextDlgTabItem(form_->mainWindow, at, FALSE);
    } while (at != nullptr && at != form_->folderTree && order.size() < 20);
    const std::vector<HWND> expected{
        form_->folderTree,      form_->searchMaskField, form_->searchButton,
        form_->selectAllButton, form_->fileList,        form_->dminField,
        form_->dzField,         form_->targetDriveBox,  form_->targetFolderList};
    EXPECT_EQ(order, expected);
    for (HWND noStop :
         {form_->previewList, form_->sourceFolderCaption, form_->targetFolderCaption,
          form_->dminSpin, form_->dzSpin, form_->refreshButton, form_->convertButton}) {
        EXPECT_EQ(GetWindowLongPtrW(noStop, GWL_STYLE) & WS_TABSTOP, 0);
    }
}

TEST_F(Win32Form, OnlyTheFocusedButtonShowsTheDefaultFrame) {
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->mainWindow);
    const auto framed = [](HWND button) {
        return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    SetFocus(form_->searchButton);
    ASSERT_EQ(GetFocus(), form_->searchButton);
    EXPECT_TRUE(framed(form_->searchButton));
    EXPECT_FALSE(framed(form_->selectAllButton));

    // Tab moves the frame with the focus, and Enter presses the framed button ("Alle").
    form_->form().files().append({"C:\\a.igc", "C:\\b.igc"});
    MSG key{form_->searchButton, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(form_->preTranslate(key));
    ASSERT_EQ(GetFocus(), form_->selectAllButton);
    EXPECT_FALSE(framed(form_->searchButton));
    EXPECT_TRUE(framed(form_->selectAllButton));
    key = {form_->selectAllButton, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(form_->preTranslate(key));
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1}));

    // Focus on any other control: no button shows it.
    SetFocus(form_->searchMaskField);
    EXPECT_FALSE(framed(form_->searchButton));
    EXPECT_FALSE(framed(form_->selectAllButton));
}

TEST_F(Win32Form, TreeSelectionStaysHighlightedWithoutTheFocus) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    wchar_t name[] = L"Flights";
    insert.item.pszText = name;
    const HTREEITEM node = TreeView_InsertItem(form_->folderTree, &insert);
    TreeView_SelectItem(form_->folderTree, node);
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->mainWindow);
    SetFocus(form_->searchMaskField);
    ASSERT_NE(GetFocus(), form_->folderTree);

    // The tree painted as it paints itself, and the middle of the name's background looked at.
    RECT client;
    GetClientRect(form_->folderTree, &client);
    std::uint32_t* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = dibSection(client.right, client.bottom, bits);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(form_->folderTree, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    RECT label{};
    ASSERT_TRUE(TreeView_GetItemRect(form_->folderTree, node, &label, TRUE));
    const std::uint32_t pixel = bits[(label.top + 1) * client.right + label.left + 1] & 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(pixel, (static_cast<std::uint32_t>(GetRValue(highlight)) << 16) |
                         (static_cast<std::uint32_t>(GetGValue(highlight)) << 8) |
                         GetBValue(highlight));
}

TEST_F(Win32Form, PreviewHoldsNoDataOfItsOwn) {
    const auto style = GetWindowLongPtrW(form_->previewList, GWL_STYLE);
    EXPECT_NE(style & LBS_NODATA, 0);
    // Two million lines cost the list box nothing but their count.
    std::string text;
    for (int i = 0; i < 2'000'000; ++i) {
        text += "B\n";
    }
    const LineBuffer lines(std::move(text));
    form_->setPreviewLines(&lines);
    EXPECT_EQ(SendMessageW(form_->previewList, LB_GETCOUNT, 0, 0), 2'000'000);
    form_->setPreviewLines(nullptr);
    EXPECT_EQ(SendMessageW(form_->previewList, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(Win32Form, FileListSelectsSeveralAndAll) {
    EXPECT_NE(GetWindowLongPtrW(form_->fileList, GWL_STYLE) & LBS_EXTENDEDSEL, 0);
    const std::string entries[] = {"C:\\a.igc", "C:\\Flüge\\b.igc", "C:\\c.igc"};
    form_->appendFileEntries(entries);
    EXPECT_EQ(SendMessageW(form_->fileList, LB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(form_->selectedFiles().empty());
    form_->selectAllFiles();
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1, 2}));
    wchar_t entry[64] = {};
    SendMessageW(form_->fileList, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry));
    EXPECT_EQ(std::wstring(entry), L"C:\\Flüge\\b.igc");
    form_->removeFileEntry(1);
    EXPECT_EQ(SendMessageW(form_->fileList, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1}));
    form_->setFileEntrySelected(0, false);
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{1}));
}

TEST_F(Win32Form, FileListShowsPathsShortenedWithTheWholePathAsTooltip) {
    HWND list = form_->fileList;
    const auto style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_NE(style & LBS_OWNERDRAWFIXED, 0);
    EXPECT_NE(style & LBS_HASSTRINGS, 0);
    EXPECT_EQ(style & WS_HSCROLL, 0);
    const std::wstring longPath =
        L"C:\\Fl\u00FCge\\Saison 2025\\Alpen\\Juni\\Woche 25\\2025-06-18 Sp\u00E4ni.igc";
    const std::string entries[] = {platform::toUtf8(longPath), "C:\\a.igc"};
    form_->appendFileEntries(entries);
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

TEST_F(Win32Form, TargetFolderMovesTheCurrentFolderAndItsCaption) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::string folder = platform::toUtf8(temp) + "Zielordner \xC3\xBC";
    CreateDirectoryW(platform::toWide(folder).c_str(), nullptr);
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);

    ASSERT_TRUE(form_->form().targetFolder().moveTo(folder));
    EXPECT_EQ(platform::toUtf8(textOf(form_->targetFolderCaption)), folder);
    wchar_t now[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, now);
    EXPECT_EQ(platform::toUtf8(now), folder);

    EXPECT_FALSE(form_->form().targetFolder().moveTo(folder + "\\fehlt"));
    EXPECT_EQ(platform::toUtf8(textOf(form_->targetFolderCaption)), folder);

    SetCurrentDirectoryW(before);
    RemoveDirectoryW(platform::toWide(folder).c_str());
}

TEST_F(Win32Form, SearchAnimationShowsAndHides) {
    form_->startSearchAnimation();
    EXPECT_TRUE(IsWindowVisible(form_->searchAnimation) || !IsWindowVisible(form_->mainWindow));
    EXPECT_NE(GetWindowLongPtrW(form_->searchAnimation, GWL_STYLE) & WS_VISIBLE, 0);
    form_->stopSearchAnimation();
    EXPECT_EQ(GetWindowLongPtrW(form_->searchAnimation, GWL_STYLE) & WS_VISIBLE, 0);
}

} // namespace
} // namespace flugweg::win32
