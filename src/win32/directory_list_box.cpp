/*
 * Fills an owner-drawn list box with folder rows and paints them from its own copy of the entries.
 * The control's item index is the index into that copy, which ties filling, selection and painting
 * together. The list box must be attached before rows are shown or the selection is read.
 */
#include "win32/directory_list_box.h"

#include "form/folder_tree.h"
#include "form/target_folder.h"
#include "platform/wide_text.h"

namespace flugweg::win32 {

void DirectoryListBox::attach(HWND listBox, HIMAGELIST images) {
    list_ = listBox;
    images_ = images;
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, rowHeight);
}

std::optional<std::size_t> DirectoryListBox::selectedRow() const {
    const LRESULT selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected, so the sign is tested before the cast to an
    // unsigned type.
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries_.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(selected);
}

void DirectoryListBox::showEntries(std::span<const TargetFolderEntry> rows, std::size_t current) {
    // The copy is replaced first because painting looks entries up in it by item index.
    entries_.assign(rows.begin(), rows.end());
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const TargetFolderEntry& entry : entries_) {
        SendMessageW(list_, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::toWide(entry.text).c_str()));
    }
    SendMessageW(list_, LB_SETCURSEL, current, 0);
    // Selecting a row can scroll it into view, so the scroll to the top has to come afterwards.
    SendMessageW(list_, LB_SETTOPINDEX, 0, 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on paints nothing by itself; the whole box is invalidated to show the
    // new rows.
    InvalidateRect(list_, nullptr, TRUE);
}

void DirectoryListBox::drawItem(const DRAWITEMSTRUCT& item) const {
    // An empty list box with the focus asks for item -1, which has no entry to paint.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= entries_.size()) {
        return;
    }
    const TargetFolderEntry& entry = entries_[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // At level 2 the image starts 2 + 2 × 8 = 18 pixels in, and the text at 18 + 16 + 3 = 37.
    const int left = item.rcItem.left + 2 + entry.level * indentPerLevel;
    ImageList_Draw(images_,
                   static_cast<int>(entry.open ? NodeImage::OpenFolder : NodeImage::ClosedFolder),
                   dc, left, item.rcItem.top, ILD_TRANSPARENT);
    RECT text = item.rcItem;
    text.left = left + 16 + 3;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring caption = platform::toWide(entry.text);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

} // namespace flugweg::win32
