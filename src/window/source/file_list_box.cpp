#include "window/source/file_list_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <climits>

namespace flugweg {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One row height for all: a list of many thousand paths is laid out without measuring
    // each of them, every time the search adds some and the window paints.
    setUniformItemSizes(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (inUserInput_) {
            changedByUser_ = true;
        }
    });
}

int FileListBox::firstSelectedRow() const {
    // The selection is kept as ranges, so this costs one step per range, not per entry.
    int first = INT_MAX;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        first = std::min(first, range.top());
    }
    return first == INT_MAX ? -1 : first;
}

template <class Handle> void FileListBox::asUserInput(Handle handle) {
    inUserInput_ = true;
    changedByUser_ = false;
    handle();
    inUserInput_ = false;
    if (changedByUser_) {
        Q_EMIT selectionChangedByUser();
    }
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
    asUserInput([&] { QListWidget::mousePressEvent(event); });
    clickChanged_ = changedByUser_;
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
    asUserInput([&] { QListWidget::mouseMoveEvent(event); });
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool onEntry = itemAt(event->position().toPoint()) != nullptr;
    asUserInput([&] { QListWidget::mouseReleaseEvent(event); });
    if (!clickChanged_ && !changedByUser_ && onEntry) {
        Q_EMIT pickedAgain();
    }
    clickChanged_ = false;
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    asUserInput([&] { QListWidget::mouseDoubleClickEvent(event); });
    clickChanged_ = true; // the double-click itself asks for the entry
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    asUserInput([&] { QListWidget::keyPressEvent(event); });
    const int key = event->key();
    const bool modifierAlone =
        key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
    if (!changedByUser_ && !modifierAlone) {
        Q_EMIT pickedAgain();
    }
}

void FileListBox::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void FileListBox::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void FileListBox::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        paths.append(url.isLocalFile() ? url.toLocalFile() : QString());
    }
    event->acceptProposedAction();
    Q_EMIT dropped(paths);
}

} // namespace flugweg
