/*
 * Shows the lines of a log in a list box that is told only how many rows it has. setLines and
 * completeLines both go through show, which keeps the caller's pointer and sets the row count and
 * scroll width; drawItem later fetches a line by its row number. attach must come first, and the
 * lines must stay alive until another pointer or null replaces them.
 */
#include "win32/preview_list.h"

#include "platform/wide_text.h"

#include <algorithm>

namespace flugweg::win32 {

void PreviewList::attach(HWND listBox) {
    list_ = listBox;
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, rowHeight);
}

void PreviewList::setLines(const LineBuffer* lines) {
    show(lines, true);
}

void PreviewList::completeLines(const LineBuffer& lines) {
    show(&lines, false);
}

void PreviewList::show(const LineBuffer* lines, bool fromTheTop) {
    // Read before LB_RESETCONTENT, which clears both the scroll position and the selection.
    const LRESULT top = SendMessageW(list_, LB_GETTOPINDEX, 0, 0);
    const LRESULT selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    lines_ = lines;
    const std::size_t count = lines_ ? lines_->size() : 0;
    // The widest line sets how far the rows scroll sideways; its bytes are a fair measure, as
    // logs are nearly all ASCII.
    std::size_t longest = 0;
    if (lines_ != nullptr) {
        for (const std::string_view line : *lines_) {
            longest = std::max(longest, line.size());
        }
    }
    TEXTMETRICW metrics{};
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);

    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    SendMessageW(list_, LB_SETCOUNT, count, 0);
    if (fromTheTop) {
        SendMessageW(list_, LB_SETTOPINDEX, 0, 0); // a new log shows from its first line
    } else {
        // With no row selected, the saved value is -1, which LB_SETCURSEL takes as clearing the
        // selection.
        SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
    // A longest line of 80 bytes and an average character width of 7 give 80 * 8 + 4 = 644 pixels.
    SendMessageW(list_, LB_SETHORIZONTALEXTENT,
                 static_cast<WPARAM>(longest) * static_cast<WPARAM>(metrics.tmAveCharWidth + 1) + 4,
                 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    UpdateWindow(list_); // the lines show before a picture of them is made
}

void PreviewList::drawItem(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list box with the focus asks for item -1; it then gets just the background and the
    // focus frame.
    if (lines_ != nullptr && item.itemID != static_cast<UINT>(-1) && item.itemID < lines_->size()) {
        const std::wstring text = platform::logLineText((*lines_)[item.itemID]);
        RECT place = item.rcItem;
        place.left += 2;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    }
    // Drawn last, since DrawFocusRect inverts the pixels already there.
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

} // namespace flugweg::win32
