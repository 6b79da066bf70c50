/*
 * Draws the rows of an owner-drawn list of paths, each shortened to the row's width, and shows the
 * entry under the mouse whole in a tooltip. The list box holds the strings: entryText reads them
 * back both for drawing and for the tip. attach has to come first, as it makes the tooltip and
 * puts listProc in front of the list's own window procedure. From then on listProc notes the
 * hovered entry in tipEntry_ and answers the tooltip's request for text from it.
 */
#include "win32/file_list_box.h"

#include "form/path_elision.h"
#include "platform/paths.h"
#include "platform/wide_text.h"

#include <string>

namespace flugweg::win32 {

// The subclass carries this object's address, so it must not outlive the object. Either window may
// already be gone, as the tooltip is owned by the list and is destroyed with it; hence the
// IsWindow tests.
FileListBox::~FileListBox() {
    if (list_ != nullptr && IsWindow(list_)) {
        RemoveWindowSubclass(list_, &FileListBox::listProc, 0);
    }
    if (tip_ != nullptr && IsWindow(tip_)) {
        DestroyWindow(tip_);
    }
}

void FileListBox::attach(HWND listBox) {
    list_ = listBox;
    tip_ = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, list_, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(list_, GWLP_HINSTANCE)), nullptr);
    // One tool, the whole list; its text is asked for when it shows (TTN_GETDISPINFOW reaches
    // the list, whose window procedure this class extends).
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = list_;
    tool.uId = reinterpret_cast<UINT_PTR>(list_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The object's address is the subclass's reference data, so the object must stay where it is
    // while the list lives. The id 0 is the one the destructor removes.
    SetWindowSubclass(list_, &FileListBox::listProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

std::wstring FileListBox::entryText(int position) const {
    const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, static_cast<WPARAM>(position), 0);
    if (length == LB_ERR) {
        return {};
    }
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes: a 5-character entry gets a
    // buffer of 6 and is cut back to 5 below. A failing call gives an empty text.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list_, LB_GETTEXT, static_cast<WPARAM>(position),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

std::wstring FileListBox::elidedPath(HDC dc, std::wstring_view path, int width) {
    const std::string shown = flugweg::elidedPath(
        platform::toUtf8(path), width,
        [dc](std::string_view text) {
            // The shortening works on UTF-8, the device context measures UTF-16, so each candidate
            // is converted before its width in pixels is taken.
            const std::wstring wide = platform::toWide(text);
            SIZE size{};
            GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            return static_cast<double>(size.cx);
        },
        platform::isPathSeparator);
    return platform::toWide(shown);
}

void FileListBox::drawItem(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item of -1 means an empty list that is asked to show its focus: only the background and
    // the focus frame are drawn.
    if (item.itemID != static_cast<UINT>(-1)) {
        RECT text = item.rcItem;
        // Two pixels stay free on each side, and the path is shortened to what remains: a row 200
        // pixels wide leaves 196.
        text.left += 2;
        text.right -= 2;
        const std::wstring shown =
            elidedPath(dc, entryText(static_cast<int>(item.itemID)), text.right - text.left);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // DrawFocusRect inverts pixels, so it comes last, over a freshly filled row; a second call on
    // the same pixels would erase the frame.
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

LRESULT CALLBACK FileListBox::listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR selfPointer) {
    auto& self = *reinterpret_cast<FileListBox*>(selfPointer);
    if (message == WM_MOUSEMOVE) {
        // The mouse position is already in client coordinates, as LB_ITEMFROMPOINT wants it. The
        // low word of the answer is the nearest entry, the high word is nonzero when the point
        // lies outside the client area.
        const auto found = static_cast<DWORD>(SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam));
        const int entry = HIWORD(found) == 0 ? static_cast<int>(LOWORD(found)) : -1;
        if (entry != self.tipEntry_) {
            // Another entry: the tip of the last one goes, the new one's shows after the delay.
            self.tipEntry_ = entry;
            SendMessageW(self.tip_, TTM_POP, 0, 0);
        }
    } else if (message == WM_NOTIFY) {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        if (header.hwndFrom == self.tip_ && header.code == TTN_GETDISPINFOW) {
            auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
            // The tooltip reads the text through the pointer after this call has returned, so a
            // local string would not do. With no entry under the mouse the text is empty, and the
            // tooltip does not show.
            self.tipText_ = self.tipEntry_ >= 0 ? self.entryText(self.tipEntry_) : std::wstring();
            info.lpszText = self.tipText_.data();
            info.szText[0] = L'\0';
            info.hinst = nullptr;
            return 0;
        }
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace flugweg::win32
