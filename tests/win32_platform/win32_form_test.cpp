// The Windows program's main window as the layout gives it: every control's place, size, text
// and font, the tab order and tab stops, the preview without data of its own, the animation.
// Needs a display (Wine on X); skipped where no window can be made.
#include "form/main_window_layout.h"
#include "platform/wide_text.h"
#include "win32/gdi_pixels.h"
#include "win32_platform/window_controls.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace flugweg::win32 {
namespace {

// The constructor reports a window that can't be made by throwing std::runtime_error. That becomes
// a null pointer here, which SetUp turns into a skip; an exception of another type still fails the
// test.
std::unique_ptr<MainWindow> makeForm() {
    try {
        return std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// Holds up to 255 characters and the closing NUL; a longer text comes back cut off. The zeroed
// buffer gives an empty string when nothing is copied.
std::wstring textOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The control's place in its parent's client area.
RECT placeOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // A null source window means screen coordinates. The count of 2 treats the RECT as two points,
    // so both corners move and width and height stay the same.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// WM_GETFONT answers null for a control that was given no font; GetObjectW then fills nothing in
// and the result stays all zero.
LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// Each test gets a window of its own, destroyed with the fixture. A skip in SetUp keeps the test
// body from running, so the bodies use form_ without a null check.
class Win32Form : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = makeForm();
        if (!form_) {
            GTEST_SKIP() << "no display";
        }
    }
    HWND control(ControlId id) const { return controlOf(*form_, id); }
    std::unique_ptr<MainWindow> form_;
};

TEST_F(Win32Form, ControlsSitWhereTheLayoutPutsThem) {
    for (const ControlLayout& row : main_window::controls()) {
        SCOPED_TRACE(row.name);
        // The layout knows roles, the window knows ids: the role is turned into the id and the id
        // into the window handle. A missing control ends the test here, as the checks below need a
        // real handle.
        const HWND shown = control(static_cast<ControlId>(controlId(row.role)));
        ASSERT_NE(shown, nullptr);
        // Places in the layout count from the direct parent, so the parent has to be right before
        // left and top mean anything.
        EXPECT_EQ(GetParent(shown),
                  row.parent == ControlParent::panel ? control(idControlPanel) : form_->handle());
        const RECT r = placeOf(shown);
        EXPECT_EQ(r.left, row.place.left);
        EXPECT_EQ(r.top, row.place.top);
        // A label may be wider, to fit its text; the drive box's window is its closed box.
        if (row.kind == ControlKind::label) {
            EXPECT_GE(r.right - r.left, row.place.width);
        } else {
            EXPECT_EQ(r.right - r.left, row.place.width);
        }
        if (row.kind != ControlKind::driveBox) {
            EXPECT_EQ(r.bottom - r.top, row.place.height);
        }
        // An empty caption in the layout says nothing about the control's text, so a text filled
        // in at run time doesn't fail here.
        if (*row.caption != '\0') {
            EXPECT_EQ(textOf(shown), platform::toWide(row.caption));
        }
        if (row.kind != ControlKind::splitter && row.kind != ControlKind::panel &&
            row.kind != ControlKind::spin && row.kind != ControlKind::animation) {
            const LOGFONTW font = fontOf(shown);
            const FontLook look = main_window::fontLook(row.font);
            // A negative lfHeight asks for the character height in pixels, a positive one for the
            // cell height. A look of 11 pixels must therefore show as -11.
            EXPECT_EQ(font.lfHeight, -look.pixels);
            EXPECT_EQ(font.lfWeight >= FW_BOLD, look.bold);
        }
    }
    EXPECT_FALSE(IsWindowVisible(control(idSearchAnimation)));
    EXPECT_EQ(textOf(form_->handle()), platform::toWide(main_window::caption));
    RECT outer;
    // The window rectangle includes title bar and frame, which is why it is held against
    // outerPlace. Only the size is compared, not where the window stands on the screen.
    GetWindowRect(form_->handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, main_window::outerPlace.width);
    EXPECT_EQ(outer.bottom - outer.top, main_window::outerPlace.height);
    // targetFolderCaption shows the target folder from the start.
    EXPECT_FALSE(textOf(control(idTargetFolderCaption)).empty());
    // The source folder caption shows the form's caption for no chosen folder.
    EXPECT_EQ(textOf(control(idSourceFolderCaption)),
              platform::toWide(FolderTree::unchosenCaption));
}

TEST_F(Win32Form, FontsAreTheDialogFontWithBoldHeadingsAndPanels) {
    for (HWND windowed :
         {control(idSearchMaskField), control(idSearchButton), control(idFileList),
          control(idSearchMaskLabel), control(idConvertButton), control(idDzField)}) {
        const LOGFONTW font = fontOf(windowed);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
        EXPECT_EQ(font.lfHeight, -main_window::windowFont.pixels);
        EXPECT_LT(font.lfWeight, FW_BOLD);
    }
}

TEST_F(Win32Form, TabStopsInTheLayoutsOrder) {
    std::vector<HWND> order;
    HWND at = control(idFolderTree);
    do {
        order.push_back(at);
        // FALSE asks for the next stop, not the previous one. The search wraps round at the end,
        // so the walk is over when it is back at the tree; the limit of 20 ends a walk that never
        // gets back there.
        at = GetNextDlgTabItem(form_->handle(), at, FALSE);
    } while (at != nullptr && at != control(idFolderTree) && order.size() < 20);
    std::vector<HWND> expected;
    for (const ControlRole role : main_window::tabStops()) {
        expected.push_back(control(static_cast<ControlId>(controlId(role))));
    }
    // The walk starts at the tree, so the layout's list has to start there too. The same cycle
    // begun at another control would compare as different.
    ASSERT_EQ(expected.front(), control(idFolderTree));
    EXPECT_EQ(order, expected);
    for (const ControlLayout& row : main_window::controls()) {
        // A tab order of 0 marks a control that is no tab stop. This checks the style bit itself,
        // for the panel's children.
        if (row.tabOrder == 0 && row.parent == ControlParent::panel) {
            const HWND noStop = control(static_cast<ControlId>(controlId(row.role)));
            EXPECT_EQ(GetWindowLongPtrW(noStop, GWL_STYLE) & WS_TABSTOP, 0) << row.name;
        }
    }
}

TEST_F(Win32Form, OnlyTheFocusedButtonShowsTheDefaultFrame) {
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->handle());
    const auto framed = [](HWND button) {
        // The button type is a number in the low bits, not a flag, so it is masked out and
        // compared whole. Testing the bit of BS_DEFPUSHBUTTON (1) would also match BS_AUTOCHECKBOX
        // (3).
        return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    SetFocus(control(idSearchButton));
    ASSERT_EQ(GetFocus(), control(idSearchButton));
    EXPECT_TRUE(framed(control(idSearchButton)));
    EXPECT_FALSE(framed(control(idSelectAllButton)));

    // Tab moves the frame with the focus, and Enter presses the framed button ("Alle").
    form_->form().files().append({"C:\\a.igc", "C:\\b.igc"});
    // The key goes straight to preTranslate without passing through the message queue. A true
    // result means the window has used the key up, so a message loop would not dispatch it again.
    MSG key{control(idSearchButton), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(form_->preTranslate(key));
    ASSERT_EQ(GetFocus(), control(idSelectAllButton));
    EXPECT_FALSE(framed(control(idSearchButton)));
    EXPECT_TRUE(framed(control(idSelectAllButton)));
    key = {control(idSelectAllButton), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(form_->preTranslate(key));
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1}));

    // Focus on any other control: no button shows it.
    SetFocus(control(idSearchMaskField));
    EXPECT_FALSE(framed(control(idSearchButton)));
    EXPECT_FALSE(framed(control(idSelectAllButton)));
}

TEST_F(Win32Form, TreeSelectionStaysHighlightedWithoutTheFocus) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    // An array and not a literal, because pszText points to non-const characters.
    wchar_t name[] = L"Flights";
    insert.item.pszText = name;
    const HTREEITEM node = TreeView_InsertItem(control(idFolderTree), &insert);
    TreeView_SelectItem(control(idFolderTree), node);
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->handle());
    // The focus has to be elsewhere before the tree is painted, as a focused tree would show its
    // selection highlighted anyway.
    SetFocus(control(idSearchMaskField));
    ASSERT_NE(GetFocus(), control(idFolderTree));

    // The tree painted as it paints itself, and the middle of the name's background looked at.
    RECT client;
    GetClientRect(control(idFolderTree), &client);
    std::uint32_t* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = dibSection(client.right, client.bottom, bits);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // WM_PRINTCLIENT paints into the memory bitmap, so windows lying over the tree on the screen
    // don't change the pixels.
    SendMessageW(control(idFolderTree), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND);
    // GDI may hold drawing calls back in a batch. Without the flush, the bits read directly below
    // could still lack some of them.
    GdiFlush();
    RECT label{};
    // TRUE asks for the rectangle of the text alone, not of the whole row.
    ASSERT_TRUE(TreeView_GetItemRect(control(idFolderTree), node, &label, TRUE));
    // Row times width plus column, one pixel inside the label's top left corner. With a width of
    // 200 and a label at left 20, top 0, that is bits[1 * 200 + 21], or bits[221]. The mask drops
    // the top byte, which holds no colour.
    const std::uint32_t pixel = bits[(label.top + 1) * client.right + label.left + 1] & 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF has red in its lowest byte, a bitmap pixel has blue there, so the channels are
    // put together anew. RGB(0, 120, 215) is 0xD77800 as a COLORREF and 0x0078D7 as a pixel.
    EXPECT_EQ(pixel, (static_cast<std::uint32_t>(GetRValue(highlight)) << 16) |
                         (static_cast<std::uint32_t>(GetGValue(highlight)) << 8) |
                         GetBValue(highlight));
}

TEST_F(Win32Form, PreviewHoldsNoDataOfItsOwn) {
    const auto style = GetWindowLongPtrW(control(idPreviewList), GWL_STYLE);
    EXPECT_NE(style & LBS_NODATA, 0);
    // Two million lines cost the list box nothing but their count.
    std::string text;
    for (int i = 0; i < 2'000'000; ++i) {
        text += "B\n";
    }
    const LineBuffer lines(std::move(text));
    form_->setPreviewLines(&lines);
    EXPECT_EQ(SendMessageW(control(idPreviewList), LB_GETCOUNT, 0, 0), 2'000'000);
    // The window outlives the local buffer it was given by address, so the buffer is taken back
    // before it goes out of scope.
    form_->setPreviewLines(nullptr);
    EXPECT_EQ(SendMessageW(control(idPreviewList), LB_GETCOUNT, 0, 0), 0);
}

TEST_F(Win32Form, FileListSelectsSeveralAndAll) {
    EXPECT_NE(GetWindowLongPtrW(control(idFileList), GWL_STYLE) & LBS_EXTENDEDSEL, 0);
    const std::string entries[] = {"C:\\a.igc", "C:\\Flüge\\b.igc", "C:\\c.igc"};
    form_->appendFileEntries(entries);
    EXPECT_EQ(SendMessageW(control(idFileList), LB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(form_->selectedFiles().empty());
    form_->selectAllFiles();
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1, 2}));
    wchar_t entry[64] = {};
    // LB_GETTEXT is told no buffer size, so the buffer must have room for the whole entry and its
    // NUL.
    SendMessageW(control(idFileList), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry));
    EXPECT_EQ(std::wstring(entry), L"C:\\Flüge\\b.igc");
    form_->removeFileEntry(1);
    EXPECT_EQ(SendMessageW(control(idFileList), LB_GETCOUNT, 0, 0), 2);
    // Selection goes by position and moves up with the entries: with 1 removed, the former entry 2
    // is now 1 and still selected.
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{0, 1}));
    form_->setFileEntrySelected(0, false);
    EXPECT_EQ(form_->selectedFiles(), (std::vector<int>{1}));
}

TEST_F(Win32Form, FileListShowsPathsShortenedWithTheWholePathAsTooltip) {
    HWND list = control(idFileList);
    const auto style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_NE(style & LBS_OWNERDRAWFIXED, 0);
    // An owner-drawn list box keeps no strings unless this style is set; LB_GETTEXT below relies
    // on it to return the path.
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
    // Both elidedPath and the measuring below work with the font selected in the DC, so the list's
    // own font must go in first.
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
    HWND tip = tooltipOf(control(idFileList));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // The mouse move tells the list which row is meant, then the tooltip's request for text is
    // sent by hand. The answer may come as a pointer or in the built-in buffer. With rows 16
    // pixels high, the calls below ask at 8, 24 and 64, while the two entries end at 32.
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
    // GetTempPathW ends its path with a backslash, so the name can follow directly.
    const std::string folder = platform::toUtf8(temp) + "Zielordner \xC3\xBC";
    CreateDirectoryW(platform::toWide(folder).c_str(), nullptr);
    wchar_t before[MAX_PATH] = {};
    // The current folder belongs to the whole process, so it is kept here and put back for the
    // tests that follow.
    GetCurrentDirectoryW(MAX_PATH, before);

    ASSERT_TRUE(form_->form().targetFolder().moveTo(folder));
    EXPECT_EQ(platform::toUtf8(textOf(control(idTargetFolderCaption))), folder);
    wchar_t now[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, now);
    EXPECT_EQ(platform::toUtf8(now), folder);

    // This folder was not created. The refused move must leave the caption at the last folder that
    // worked.
    EXPECT_FALSE(form_->form().targetFolder().moveTo(folder + "\\fehlt"));
    EXPECT_EQ(platform::toUtf8(textOf(control(idTargetFolderCaption))), folder);

    // Before the removal, because Windows doesn't remove a folder that is a process's current one.
    SetCurrentDirectoryW(before);
    RemoveDirectoryW(platform::toWide(folder).c_str());
}

TEST_F(Win32Form, SearchAnimationShowsAndHides) {
    form_->startSearchAnimation();
    // IsWindowVisible also needs every parent to be visible, and this test doesn't show the main
    // window. The control's own WS_VISIBLE bit, read next, tells the state either way.
    EXPECT_TRUE(IsWindowVisible(control(idSearchAnimation)) || !IsWindowVisible(form_->handle()));
    EXPECT_NE(GetWindowLongPtrW(control(idSearchAnimation), GWL_STYLE) & WS_VISIBLE, 0);
    form_->stopSearchAnimation();
    EXPECT_EQ(GetWindowLongPtrW(control(idSearchAnimation), GWL_STYLE) & WS_VISIBLE, 0);
}

} // namespace
} // namespace flugweg::win32
