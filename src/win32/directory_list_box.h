#pragma once

#include "form/target_folder.h"
#include "win32/windows_api.h"

#include <string>
#include <vector>

namespace flugweg::win32 {

// The target folder chooser on an owner-drawn list box: the current folder's ancestors from the
// root down and the folder itself, each with the open folder image, then its visible subfolders
// with the closed one, indented by level. Opening an entry (double-click or Enter) makes that
// folder the process's current folder.
class DirectoryListBox {
public:
    static constexpr int rowHeight = 16;
    static constexpr int indentPerLevel = 8;

    // Takes over the list box (LBS_OWNERDRAWFIXED | LBS_NOTIFY) and fills it with the process's
    // current folder.
    void attach(HWND listBox, HIMAGELIST images);

    // The folder shown, without a separator at its end unless it is a root ("C:\").
    const std::string& folder() const noexcept { return folder_; }

    // Opens the selected entry; false when its folder could not be entered (nothing changed).
    bool openSelected();
    // Makes `folder` the process's current folder and the list's; false when it cannot be
    // entered (nothing changed).
    bool setFolder(const std::string& folder);

    void drawItem(const DRAWITEMSTRUCT& item) const;

private:
    void fill();

    HWND list_ = nullptr;
    HIMAGELIST images_ = nullptr;
    std::string folder_;
    std::vector<TargetFolderEntry> entries_;
};

} // namespace flugweg::win32
