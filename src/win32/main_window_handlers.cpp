// The handlers of the main window's events: each hands its event to the form logic, which
// holds the rules; the target folder's caption is the window's own.
#include "platform/wide_text.h"
#include "win32/main_window.h"
#include "win32/track_window.h"

#include <optional>
#include <vector>

namespace flugweg::win32 {

void MainWindow::onCreated() {
    form_->create();
    setTargetDrive(form_->targetFolder().folder());
}

void MainWindow::onFirstShown() {
    form_->fillDriveTree();
}

void MainWindow::onDestroyed() {
    // The form and the lines it lent go before the controls that showed them.
    preview_.setLines(nullptr);
    trackWindow_.reset();
    form_.reset();
}

void MainWindow::onRefreshClicked() {
    form_->fillDriveTree();
}

void MainWindow::onTargetFolderOpened() {
    if (const std::optional<std::size_t> row = directoryList_.selectedRow()) {
        form_->targetFolder().rowOpened(*row);
    }
}

void MainWindow::onConvertClicked() {
    form_->convert();
}

void MainWindow::onSearchClicked() {
    form_->search(editText(controls_.searchMaskField));
}

void MainWindow::onSelectAllClicked() {
    form_->selectAll();
}

void MainWindow::onFileSelectionChanged() {
    // The selection as ranges of rows, one step per range.
    std::vector<FileList::Range> ranges;
    for (const int row : selectedFiles()) {
        const auto at = static_cast<std::size_t>(row);
        if (!ranges.empty() && ranges.back().second + 1 == at) {
            ranges.back().second = at;
        } else {
            ranges.emplace_back(at, at);
        }
    }
    form_->files().selectionChanged(ranges);
}

void MainWindow::onFileListClicked() {
    form_->fileSelectionChangedByUser();
}

void MainWindow::onFileListDoubleClicked() {
    form_->openTrackPicture();
}

SettingId MainWindow::settingOf(HWND field) const noexcept {
    return field == controls_.dminField ? SettingId::Dmin : SettingId::Dz;
}

void MainWindow::onSettingEdited(SettingId id) {
    form_->setting(id).edited(editText(field(id)));
}

void MainWindow::onSettingKeyPress(HWND sender, wchar_t& key) {
    if (!form_->setting(settingOf(sender)).keyPress(static_cast<char32_t>(key))) {
        key = 0;
    }
}

} // namespace flugweg::win32
