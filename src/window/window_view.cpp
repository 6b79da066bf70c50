#include "window/window_view.h"

#include "form/window_placement.h"
#include "ui_main_window.h"
#include "window/dialogs.h"
#include "window/glyphs.h"
#include "window/source/log_lines_model.h"
#include "window/track/track_window.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace flugweg {
namespace {

ScreenRect screenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// Beside the main window inside the screen's free area. The new window's frame is not known
// before the window manager has framed it, so it is taken to be the main window's.
void placeTrackWindow(QWidget& window, const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect frame = mainWindow.frameGeometry();
    const QRect inner = mainWindow.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QSize wanted = window.size().grownBy(margins);
    const ScreenRect placed =
        placeBeside(screenRect(frame), screenRect(screen->availableGeometry()), wanted.width(),
                    wanted.height(), window.minimumWidth() + margins.left() + margins.right());
    window.setGeometry(QRect(placed.left, placed.top, placed.width, placed.height) - margins);
}

} // namespace

WindowView::WindowView(QWidget& window, Ui::TForm1& ui, Dialogs& dialogs, LogLinesModel& preview)
    : window_(window), ui_(ui), dialogs_(dialogs), preview_(preview) {
    const auto images = imageList1Images();
    for (std::size_t i = 0; i < images.size(); ++i) {
        images_[i] = QIcon(QPixmap::fromImage(images[i]));
    }
}

QLineEdit* WindowView::field(SettingId id) const {
    return id == SettingId::Dmin ? ui_.EditDmin : ui_.EditdZ;
}

std::optional<std::string> WindowView::openTemplate(const std::string& startFolder) {
    return dialogs_.openTemplate(startFolder);
}

std::optional<std::string> WindowView::saveOverlay(const std::string& proposedName) {
    return dialogs_.saveOverlay(proposedName);
}

void WindowView::errorMessage(const std::string& text) {
    dialogs_.errorMessage(displayText(text));
}

void WindowView::information(const std::string& text) {
    dialogs_.information(displayText(text));
}

bool WindowView::question(const std::string& text) {
    return dialogs_.question(displayText(text));
}

void WindowView::problem(SettingId id, const std::string& text) {
    // The box takes the focus from the field and gives it back when it closes; neither move
    // may commit a field again while this commit is running.
    const QSignalBlocker blockDmin(ui_.EditDmin);
    const QSignalBlocker blockDz(ui_.EditdZ);
    dialogs_.problem(displayText(text));
    field(id)->setFocus(Qt::OtherFocusReason);
}

void WindowView::closeWindow() {
    window_.close();
}

std::string WindowView::settingText(SettingId id) {
    return field(id)->text().toStdString();
}

void WindowView::showSettingText(SettingId id, const std::string& text) {
    field(id)->setText(QString::fromStdString(text));
}

void WindowView::selectSettingText(SettingId id) {
    field(id)->selectAll();
}

void WindowView::showFolderTree(const FolderNode& root) {
    const QSignalBlocker blocker(ui_.TreeView1);
    ui_.TreeView1->setUpdatesEnabled(false);
    showFolderNodes(*ui_.TreeView1, root, images_);
    ui_.TreeView1->setUpdatesEnabled(true);
}

void WindowView::showSubfolders(const FolderNode& node) {
    QTreeWidgetItem* item = itemOf(*ui_.TreeView1, node);
    if (item == nullptr) {
        return;
    }
    const QSignalBlocker blocker(ui_.TreeView1);
    ui_.TreeView1->setUpdatesEnabled(false);
    showChildNodes(*item, node, images_);
    ui_.TreeView1->setUpdatesEnabled(true);
}

void WindowView::showNodeImage(const FolderNode& node) {
    if (QTreeWidgetItem* item = itemOf(*ui_.TreeView1, node)) {
        setNodeImage(*item, node.image, images_);
    }
}

void WindowView::selectFolderNode(const FolderNode& node) {
    QTreeWidgetItem* item = itemOf(*ui_.TreeView1, node);
    if (item == nullptr) {
        return;
    }
    {
        const QSignalBlocker blocker(ui_.TreeView1);
        ui_.TreeView1->setCurrentItem(item);
    }
    QTreeWidget* tree = ui_.TreeView1;
    QTimer::singleShot(0, tree, [tree] { showCurrentName(*tree); });
}

void WindowView::showSourceFolder(const std::string& folder) {
    ui_.Panel1->setText(displayText(folder));
}

void WindowView::searchStarted() {
    ui_.Animate1->show();
    ui_.Animate1->play();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowView::searchProgress() {
    // Paints (the animation, the growing list) but takes no input until the end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowView::searchEnded() {
    QApplication::restoreOverrideCursor();
    ui_.Animate1->hide();
    ui_.Animate1->stop();
}

// The form has made these changes to its list already: the list's own reports of them, some
// given while rows are still being removed, must not come back to it as the user's selection.
void WindowView::fileListCleared() {
    const QSignalBlocker blocker(ui_.ListBox1);
    ui_.ListBox1->clear();
}

void WindowView::fileEntriesAdded(std::size_t, std::span<const std::string> paths) {
    // The list shows each path shortened, the whole of it as the tooltip; the form
    // keeps the bytes, so a name that is no valid text is still opened as the file system has it.
    for (const std::string& path : paths) {
        const QString text = displayText(path);
        auto* item = new QListWidgetItem(text);
        item->setToolTip(text);
        ui_.ListBox1->addItem(item);
    }
}

void WindowView::fileEntryRemoved(std::size_t position) {
    const QSignalBlocker blocker(ui_.ListBox1);
    delete ui_.ListBox1->takeItem(static_cast<int>(position));
}

void WindowView::fileEntrySelected(std::size_t position, bool selected) {
    const QSignalBlocker blocker(ui_.ListBox1);
    // By row: an item looks for its own row through the whole list.
    ui_.ListBox1->selectionModel()->select(
        ui_.ListBox1->model()->index(static_cast<int>(position), 0),
        selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void WindowView::allFileEntriesSelected() {
    const QSignalBlocker blocker(ui_.ListBox1);
    ui_.ListBox1->selectAll();
}

void WindowView::fileListSettled() {
    ui_.ListBox1->doItemsLayout();
    ui_.ListBox1->viewport()->repaint();
}

void WindowView::showPreview(const LineBuffer& lines) {
    preview_.showLines(lines);
    ui_.ListBox2->scrollToTop(); // a new log is shown from its first line
}

bool WindowView::setTargetFolder(const std::string& folder) {
    return ui_.DirectoryListBox2->setFolder(folder);
}

void WindowView::setTargetDrive(const std::string& path) {
    ui_.DriveComboBox2->setDrive(path);
}

void WindowView::openTrackPicture() {
    if (trackWindow_ == nullptr) {
        trackWindow_ = new TrackWindow(&window_);
    }
    if (!trackWindow_->isVisible()) { // beside the main window where that is now
        placeTrackWindow(*trackWindow_, window_);
    }
    trackWindow_->show();
    trackWindow_->raise();
    trackWindow_->activateWindow();
}

bool WindowView::trackPictureOpen() {
    return trackWindow_ != nullptr && trackWindow_->isVisible();
}

void WindowView::showTrackPicture(const std::string& name, const LineBuffer& lines, float dZ) {
    trackWindow_->showLog(displayText(name), lines, dZ);
}

void WindowView::setTrackPictureDz(float dZ) {
    trackWindow_->setDz(dZ);
}

void WindowView::showTrackPictureText(const std::string& name, const std::string& text) {
    trackWindow_->showText(displayText(name), displayText(text));
}

} // namespace flugweg
