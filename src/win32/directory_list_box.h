#pragma once

#include "form/target_folder.h"
#include "win32/windows_api.h"

#include <optional>
#include <span>
#include <vector>

namespace flugweg::win32 {

// The target folder chooser's rows as the form's TargetFolderChooser gives them, on an
// owner-drawn list box: the folder's ancestors from the root down and the folder itself, each
// with the open folder image, then its visible subfolders with the closed one, indented by level.
class DirectoryListBox {
public:
    static constexpr int rowHeight = 16;
    static constexpr int indentPerLevel = 8;

    // Takes over the list box (LBS_OWNERDRAWFIXED | LBS_NOTIFY).
    void attach(HWND listBox, HIMAGELIST images);

    // Shows `rows`, scrolled to the top, with `current` selected.
    void showEntries(std::span<const TargetFolderEntry> rows, std::size_t current);
    // The selected row, which Enter or a double-click opens.
    std::optional<std::size_t> selectedRow() const;

    void drawItem(const DRAWITEMSTRUCT& item) const;

private:
    HWND list_ = nullptr;
    HIMAGELIST images_ = nullptr;
    std::vector<TargetFolderEntry> entries_;
};

} // namespace flugweg::win32
