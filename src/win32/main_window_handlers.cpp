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
    form_->search(editText(searchMaskField));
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

void MainWindow::onDminFieldLeft(HWND) {
    form_->dmin().commit();
}

void MainWindow::onDzFieldLeft(HWND) {
    form_->dz().commit();
}

void MainWindow::onSettingKeyPress(HWND sender, wchar_t& key) {
    SettingField& field = sender == dminField ? form_->dmin() : form_->dz();
    if (!field.keyPress(static_cast<char32_t>(key))) {
        key = 0;
    }
}

void MainWindow::onDminStepUp() {
    form_->dmin().stepUp();
}

void MainWindow::onDminStepDown() {
    form_->dmin().stepDown();
}

void MainWindow::onDminSpinLeft() {
    form_->dmin().spinExit();
}

void MainWindow::onDzStepUp() {
    form_->dz().stepUp();
}

void MainWindow::onDzStepDown() {
    form_->dz().stepDown();
}

void MainWindow::onDzSpinLeft() {
    form_->dz().spinExit();
}

} // namespace flugweg::win32
