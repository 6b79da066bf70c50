// The track window's part of the main window: opening it, and keeping it on the previewed log
// and the committed dZ.
#include "ui_main_window.h"
#include "window/main_window.h"
#include "window/source/log_lines_model.h"
#include "window/track/track_window.h"

#include <QScreen>
#include <algorithm>

namespace flugweg {
namespace {

// Right of the main window where the screen has room, else as far right as it fits.
void placeBeside(QWidget& window, const QWidget& mainWindow) {
    const QRect frame = mainWindow.frameGeometry();
    const QScreen* screen = mainWindow.screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    QPoint at = frame.topRight() + QPoint(1, 0);
    if (!room.isEmpty()) {
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - window.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - window.height())));
    }
    window.move(at);
}

} // namespace

void TForm1::connectTrackWindow() {
    // A double-click is where a pilot looks into a file; the layout keeps every control it had.
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, &TForm1::ListBox1DblClick);
    // Any new lines, a conversion's too, are no longer the previewed entry's until the preview
    // says so.
    connect(logLines_, &QAbstractItemModel::modelReset, this, [this] { previewedEntry_.clear(); });
    // After the fields' own handlers, which commit dZ.
    connect(ui->EditdZ, &SettingEdit::exited, this, &TForm1::followDz);
    connect(ui->EditdZ, &SettingEdit::keyPress, this, &TForm1::followDz);
    connect(ui->SpinButton2, &SpinButton::upClick, this, &TForm1::followDz);
    connect(ui->SpinButton2, &SpinButton::downClick, this, &TForm1::followDz);
    connect(ui->SpinButton2, &SpinButton::exited, this, &TForm1::followDz);
}

void TForm1::ListBox1DblClick() {
    const int position = ui->ListBox1->firstSelectedRow();
    if (position < 0) {
        return;
    }
    if (trackWindow_ == nullptr) {
        trackWindow_ = new TrackWindow(this);
        placeBeside(*trackWindow_, *this);
    }
    trackWindow_->show();
    trackWindow_->raise();
    trackWindow_->activateWindow();
    if (ui->ListBox1->item(position)->text() != previewedEntry_) {
        ShowPreview(position); // as a click would: read once, for the preview and the picture
    } else {
        showTrack();
    }
}

void TForm1::showTrack() {
    if (trackWindow_ == nullptr || !trackWindow_->isVisible()) {
        return;
    }
    const int position = ui->ListBox1->firstSelectedRow();
    const QListWidgetItem* entry = position >= 0 ? ui->ListBox1->item(position) : nullptr;
    if (entry != nullptr && entry->text() == previewedEntry_) {
        trackWindow_->showLog(previewedEntry_, logLines_->lines(), dz_);
    } else {
        trackWindow_->clear(); // the entry could not be read
    }
}

void TForm1::followDz() {
    if (trackWindow_ != nullptr && trackWindow_->isVisible()) {
        trackWindow_->setDz(dz_);
    }
}

} // namespace flugweg
