// The handlers of the main window's events: each hands its event to the form logic, which
// holds the rules; the target folder's caption is the window's own.
#include "platform/wide_text.h"
#include "win32/form1.h"
#include "win32/track_window.h"

#include <vector>

namespace flugweg::win32 {

void TForm1::FormCreate() {
    form_->create();
    DirectoryListBox2Change();
}

void TForm1::FormShow() {
    form_->fillDriveTree();
}

void TForm1::FormDestroy() {
    // The form and the lines it lent go before the controls that showed them.
    preview_.setLines(nullptr);
    trackWindow_.reset();
    form_.reset();
}

void TForm1::SpeedButton2Click() {
    form_->fillDriveTree();
}

void TForm1::DirectoryListBox2Change() {
    setPanel3Caption(directoryList_.folder());
}

void TForm1::SpeedButton3Click() {
    form_->convert();
}

void TForm1::Button1Click() {
    form_->search(editText(Edit1));
}

void TForm1::Button2Click() {
    form_->selectAll();
}

void TForm1::ListBox1SelectionChange() {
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

void TForm1::ListBox1Click() {
    form_->fileSelectionChangedByUser();
}

void TForm1::ListBox1DblClick() {
    form_->openTrackPicture();
}

void TForm1::EditDminExit(HWND) {
    form_->dmin().commit();
}

void TForm1::EditdZExit(HWND) {
    form_->dz().commit();
}

void TForm1::EditDminKeyPress(HWND sender, wchar_t& key) {
    SettingField& field = sender == EditDmin ? form_->dmin() : form_->dz();
    if (!field.keyPress(static_cast<char32_t>(key))) {
        key = 0;
    }
}

void TForm1::SpinButton1UpClick() {
    form_->dmin().stepUp();
}

void TForm1::SpinButton1DownClick() {
    form_->dmin().stepDown();
}

void TForm1::SpinButton1Exit() {
    form_->dmin().spinExit();
}

void TForm1::SpinButton2UpClick() {
    form_->dz().stepUp();
}

void TForm1::SpinButton2DownClick() {
    form_->dz().stepDown();
}

void TForm1::SpinButton2Exit() {
    form_->dz().spinExit();
}

} // namespace flugweg::win32
