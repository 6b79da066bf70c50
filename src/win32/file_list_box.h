#pragma once

#include "win32/windows_api.h"

#include <string>
#include <string_view>

namespace flugweg::win32 {

// fileList's rows (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS): each entry keeps the whole path and is
// drawn shortened by the form's rule for the list, so that the file name and the folder nearest
// to it stay in sight at the list's width; the entry under the mouse shows its whole path as a
// tooltip.
class FileListBox {
public:
    FileListBox() = default;
    FileListBox(const FileListBox&) = delete;
    FileListBox& operator=(const FileListBox&) = delete;
    ~FileListBox();

    void attach(HWND listBox);
    void drawItem(const DRAWITEMSTRUCT& item) const;

    // The path as a row `width` pixels wide shows it with the font selected into `dc`: whole
    // when it fits, else shortened (the file name whole, "…" in place of folders in the middle).
    static std::wstring elidedPath(HDC dc, std::wstring_view path, int width);

private:
    std::wstring entryText(int position) const;
    static LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);

    HWND list_ = nullptr;
    HWND tip_ = nullptr;
    int tipEntry_ = -1;    // the entry under the mouse, -1 for none
    std::wstring tipText_; // the tooltip's text, alive while the tooltip shows it
};

} // namespace flugweg::win32
