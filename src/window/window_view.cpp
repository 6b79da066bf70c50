#include "window/window_view.h"

#include "form/window_placement.h"
#include "window/dialogs.h"
#include "window/glyphs.h"
#include "window/main_window_layout.h"
#include "window/source/elided_path_delegate.h"
#include "window/source/log_lines_model.h"
#include "window/track/track_window.h"

#include <QApplication>
#include <QListView>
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
    // Before it is first shown the window's layout has not set its minimum yet: ask the layout.
    const int minimumWidth = std::max(window.minimumWidth(), window.minimumSizeHint().width());
    const ScreenRect placed =
        placeBeside(screenRect(frame), screenRect(screen->availableGeometry()), wanted.width(),
                    wanted.height(), minimumWidth + margins.left() + margins.right());
    window.setGeometry(QRect(placed.left, placed.top, placed.width, placed.height) - margins);
}

} // namespace

WindowView::WindowView(QWidget& window, MainWindowControls& controls, LogLinesModel& preview)
    : window_(window), controls_(controls), preview_(preview) {
    const auto images = folderImageSet();
    for (std::size_t i = 0; i < images.size(); ++i) {
        images_[i] = QIcon(QPixmap::fromImage(images[i]));
    }
}

QLineEdit* WindowView::field(SettingId id) const {
    return id == SettingId::Dmin ? controls_.dminField : controls_.dzField;
}

void WindowView::closeWindow() {
    window_.close();
}

void WindowView::showSettingText(SettingId id, const std::string& text) {
    field(id)->setText(QString::fromStdString(text));
}

void WindowView::showSettingTextSelected(SettingId id) {
    field(id)->selectAll();
}

void WindowView::setSettingFocus(SettingId id) {
    field(id)->setFocus(Qt::OtherFocusReason);
}

void WindowView::showFolderTree(const FolderNode& root) {
    const QSignalBlocker blocker(controls_.folderTree);
    controls_.folderTree->setUpdatesEnabled(false);
    showFolderNodes(*controls_.folderTree, root, images_);
    controls_.folderTree->setUpdatesEnabled(true);
}

void WindowView::showSubfolders(const FolderNode& node) {
    QTreeWidgetItem* item = itemOf(*controls_.folderTree, node);
    if (item == nullptr) {
        return;
    }
    const QSignalBlocker blocker(controls_.folderTree);
    controls_.folderTree->setUpdatesEnabled(false);
    showChildNodes(*item, node, images_);
    controls_.folderTree->setUpdatesEnabled(true);
}

void WindowView::showNodeImage(const FolderNode& node) {
    if (QTreeWidgetItem* item = itemOf(*controls_.folderTree, node)) {
        setNodeImage(*item, node.image, images_);
    }
}

void WindowView::showFolderSelected(const FolderNode& node) {
    QTreeWidgetItem* item = itemOf(*controls_.folderTree, node);
    if (item == nullptr) {
        return;
    }
    {
        const QSignalBlocker blocker(controls_.folderTree);
        controls_.folderTree->setCurrentItem(item);
    }
    QTreeWidget* tree = controls_.folderTree;
    QTimer::singleShot(0, tree, [tree] { showCurrentName(*tree); });
}

void WindowView::showSourceFolder(const std::string& folder) {
    controls_.sourceFolderCaption->setText(displayText(folder));
}

void WindowView::searchStarted() {
    controls_.searchAnimation->show();
    controls_.searchAnimation->play();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowView::searchProgressed() {
    // Paints (the animation, the growing list) but takes no input until the end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowView::searchEnded() {
    QApplication::restoreOverrideCursor();
    controls_.searchAnimation->hide();
    controls_.searchAnimation->stop();
}

// The form has made these changes to its list already: the list's own reports of them, some
// given while rows are still being removed, must not come back to it as the user's selection.
void WindowView::fileListCleared() {
    const QSignalBlocker blocker(controls_.fileList);
    controls_.fileList->clear();
    if (auto* rows = dynamic_cast<ElidedPathDelegate*>(controls_.fileList->itemDelegate())) {
        rows->entriesCleared();
    }
}

void WindowView::fileEntriesAdded(std::size_t, std::span<const std::string> paths) {
    // The list shows each path shortened, the whole of it as the tooltip; the form
    // keeps the bytes, so a name that is no valid text is still opened as the file system has it.
    QStringList texts;
    for (const std::string& path : paths) {
        const QString text = displayText(path);
        auto* item = new QListWidgetItem(text);
        item->setToolTip(text);
        controls_.fileList->addItem(item);
        texts.push_back(text);
    }
    if (auto* rows = dynamic_cast<ElidedPathDelegate*>(controls_.fileList->itemDelegate())) {
        rows->entriesAdded(texts, controls_.fileList->font(), controls_.fileList);
    }
}

void WindowView::fileEntryRemoved(std::size_t position) {
    const QSignalBlocker blocker(controls_.fileList);
    delete controls_.fileList->takeItem(static_cast<int>(position));
}

void WindowView::fileEntrySelected(std::size_t position, bool selected) {
    const QSignalBlocker blocker(controls_.fileList);
    // By row: an item looks for its own row through the whole list.
    controls_.fileList->selectionModel()->select(
        controls_.fileList->model()->index(static_cast<int>(position), 0),
        selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void WindowView::allFileEntriesSelected() {
    const QSignalBlocker blocker(controls_.fileList);
    controls_.fileList->selectAll();
}

void WindowView::fileListSettled() {
    controls_.fileList->doItemsLayout();
    controls_.fileList->viewport()->repaint();
}

void WindowView::showPreview(const LineBuffer& lines) {
    // The list view keeps the room of its row positions for the longest log it has laid out
    // (two ints a row); laid out afresh by a view mode of its own, it holds the new log's only.
    controls_.previewList->setViewMode(QListView::IconMode);
    controls_.previewList->setViewMode(QListView::ListMode);
    preview_.showLines(lines);
    controls_.previewList->scrollToTop(); // a new log is shown from its first line
}

void WindowView::previewCompleted(const LineBuffer& lines) {
    preview_.completeLines(lines);
}

void WindowView::showTargetFolder(const std::string& folder,
                                  std::span<const TargetFolderEntry> rows, std::size_t current) {
    controls_.targetFolderList->showEntries(rows, current);
    controls_.targetFolderCaption->setText(fromPlatformPath(folder));
}

void WindowView::showRefusal() {
    QApplication::beep();
}

void WindowView::setTargetDrive(const std::string& path) {
    controls_.targetDriveBox->setDrive(path);
}

void WindowView::showTrackWindow() {
    if (trackWindow_ == nullptr) {
        trackWindow_ = new TrackWindow(&window_);
        QObject::connect(trackWindow_, &TrackWindow::saveMapAsked, &window_,
                         [this](MapFormat format) {
                             if (trackMapSaveAsked) {
                                 trackMapSaveAsked(format);
                             }
                         });
        QObject::connect(trackWindow_, &TrackWindow::closed, &window_, [this] {
            if (trackWindowClosed) {
                trackWindowClosed();
            }
        });
    }
    if (!trackWindow_->isVisible()) { // beside the main window where that is now
        placeTrackWindow(*trackWindow_, window_);
    }
    trackWindow_->show();
    trackWindow_->raise();
    trackWindow_->activateWindow();
}

void WindowView::showTrackPicture(const std::string& name, std::shared_ptr<const LineBuffer> lines,
                                  float dZ) {
    trackWindow_->showLog(displayText(name), std::move(lines), dZ);
}

void WindowView::setTrackPictureDz(float dZ) {
    trackWindow_->setDz(dZ);
}

void WindowView::showTrackPictureText(const std::string& name, const std::string& text) {
    trackWindow_->showText(displayText(name), displayText(text));
}

void WindowView::workEndedBeside() {
    // Queued to the window's thread; dropped if the window is gone by then.
    QMetaObject::invokeMethod(
        &window_,
        [this] {
            if (workEnded) {
                workEnded();
            }
        },
        Qt::QueuedConnection);
}

} // namespace flugweg
