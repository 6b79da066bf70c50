#include "win32/directory_list_box.h"

#include "form/folder_tree.h"
#include "platform/current_folder.h"
#include "platform/directory.h"
#include "platform/paths.h"
#include "platform/wide_text.h"

namespace flugweg::win32 {
namespace {

// A folder path without separators at its end, except for a root, which keeps its one.
std::string normalFolder(std::string folder) {
    while (folder.size() > 1 && platform::isPathSeparator(folder.back()) &&
           folder[folder.size() - 2] != ':') {
        folder.pop_back();
    }
    return folder;
}

// The folder and its ancestors, root first.
std::vector<std::string> foldersFromRoot(const std::string& folder) {
    std::vector<std::string> chain{folder};
    for (;;) {
        const std::string parent = normalFolder(platform::parentFolder(chain.back()));
        if (parent.empty() || parent == chain.back()) {
            break;
        }
        chain.push_back(parent);
    }
    return {chain.rbegin(), chain.rend()};
}

} // namespace

void DirectoryListBox::attach(HWND listBox, HIMAGELIST images) {
    list_ = listBox;
    images_ = images;
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, rowHeight);
    folder_ = normalFolder(platform::currentFolder().value_or(""));
    fill();
}

bool DirectoryListBox::openSelected() {
    const LRESULT selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries_.size()) {
        return false;
    }
    if (!setFolder(entries_[static_cast<std::size_t>(selected)].path)) {
        MessageBeep(MB_OK);
        return false;
    }
    return true;
}

bool DirectoryListBox::setFolder(const std::string& folder) {
    const std::string target = normalFolder(folder);
    if (target.empty() || !platform::setCurrentFolder(target)) {
        return false;
    }
    folder_ = target;
    fill();
    return true;
}

void DirectoryListBox::fill() {
    entries_.clear();
    int level = 0;
    for (const std::string& path : foldersFromRoot(folder_)) {
        const std::string text = level == 0 ? path : std::string(platform::fileNameOf(path));
        entries_.push_back({path, platform::toWide(text), level, true});
        ++level;
    }
    const std::size_t current = entries_.size() - 1;
    const auto listed = platform::listDirectory(folder_).value_or({});
    for (const platform::DirectoryEntry& entry : listed) {
        if (entry.folder && !entry.hidden && !entry.system) {
            entries_.push_back({platform::joinPath(folder_, entry.name),
                                platform::toWide(entry.name), level, false});
        }
    }

    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const Entry& entry : entries_) {
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
    }
    SendMessageW(list_, LB_SETCURSEL, current, 0);
    SendMessageW(list_, LB_SETTOPINDEX, 0, 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void DirectoryListBox::drawItem(const DRAWITEMSTRUCT& item) const {
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= entries_.size()) {
        return;
    }
    const Entry& entry = entries_[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int left = item.rcItem.left + 2 + entry.level * indentPerLevel;
    ImageList_Draw(images_,
                   static_cast<int>(entry.open ? NodeImage::OpenFolder : NodeImage::ClosedFolder),
                   dc, left, item.rcItem.top, ILD_TRANSPARENT);
    RECT text = item.rcItem;
    text.left = left + 16 + 3;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, entry.text.c_str(), static_cast<int>(entry.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

} // namespace flugweg::win32
