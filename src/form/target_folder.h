#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace flugweg {

// One row of the target folder chooser.
struct TargetFolderEntry {
    std::string path;
    std::string text;  // the root's whole path, else the folder's own name
    int level = 0;     // indentation steps
    bool open = false; // an ancestor or the folder itself (open folder image), else a subfolder
};

// A folder path without separators at its end, except where that would leave no root: "/" and
// "C:\" keep theirs.
std::string normalFolder(std::string folder);

// What the chooser shows for `folder` (a normal folder): its ancestors from the root down and
// the folder itself, each one level deeper, then its visible subfolders one level below it.
std::vector<TargetFolderEntry> targetFolderEntries(const std::string& folder);

// The chooser's current row among `entries` as targetFolderEntries gives them: the folder
// itself, the last of the open ones (0 when there are none).
std::size_t currentTargetFolderRow(const std::vector<TargetFolderEntry>& entries);

class FormView;

// The target folder chooser, and with it the process's current folder: the folder the chooser
// shows is always the current folder, and only this changes either (the user opening a row, the
// convert command moving to a template's or an output's folder). The view shows its rows.
class TargetFolderChooser {
public:
    explicit TargetFolderChooser(FormView& view);

    // Shows the process's current folder.
    void start();
    // The folder shown, without a separator at its end unless it is a root ("/", "C:\").
    const std::string& folder() const noexcept { return folder_; }
    const std::vector<TargetFolderEntry>& rows() const noexcept { return rows_; }

    // Makes `folder` the current folder and shows it. A folder that cannot be entered changes
    // nothing: false.
    bool moveTo(const std::string& folder);
    // The user opened the row `row` (double-click or Enter); where it cannot be entered the view
    // beeps and nothing changes.
    void rowOpened(std::size_t row);

private:
    FormView& view_;
    std::string folder_;
    std::vector<TargetFolderEntry> rows_;
};

} // namespace flugweg
