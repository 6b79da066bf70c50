/*
 * Shows the target folder's entries as an indented list and reports which row the user opens.
 * showEntries rebuilds all rows from the form's data; a double click or Enter emits entryOpened
 * with the row, and entryFolder gives the path stored for it. The list itself never changes
 * folder.
 */
#include "window/directory_list_box.h"

#include "form/folder_tree.h"
#include "form/target_folder.h"
#include "window/dialogs.h"
#include "window/fixed_row_delegate.h"
#include "window/glyphs.h"

#include <QKeyEvent>
#include <QPixmap>

namespace flugweg {

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
    // A view doesn't take ownership of its delegate, so the list is passed as its parent to have
    // it deleted.
    setItemDelegate(new FixedRowDelegate(rowHeight, indentPerLevel, this));
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* entry) { emit entryOpened(row(entry)); });
}

std::string DirectoryListBox::entryFolder(int row) const {
    const QListWidgetItem* entry = item(row);
    if (entry == nullptr) {
        return {};
    }
    // The path is kept as raw bytes beside the shown text, since decoding for display need not be
    // reversible.
    const QByteArray bytes = entry->data(pathRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentItem() != nullptr) {
            emit entryOpened(currentRow());
        }
        // Accepted even without a current row, so that Enter doesn't travel on to the parent
        // widget.
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryListBox::showEntries(std::span<const TargetFolderEntry> rows, std::size_t current) {
    const auto images = folderImageSet();
    const QIcon openIcon(
        QPixmap::fromImage(images[static_cast<std::size_t>(NodeImage::OpenFolder)]));
    const QIcon closedIcon(
        QPixmap::fromImage(images[static_cast<std::size_t>(NodeImage::ClosedFolder)]));
    clear();
    for (const TargetFolderEntry& entry : rows) {
        // Passing the list as parent appends the item at once and makes the list its owner, so
        // clear() above deletes the previous ones.
        auto* added = new QListWidgetItem(entry.open ? openIcon : closedIcon,
                                          fromPlatformPath(entry.text), this);
        added->setData(pathRole,
                       QByteArray(entry.path.data(), static_cast<qsizetype>(entry.path.size())));
        added->setData(FixedRowDelegate::levelRole, entry.level);
        added->setToolTip(fromPlatformPath(entry.path));
    }
    setCurrentItem(rows.empty() ? nullptr : item(static_cast<int>(current)));
    // Must follow setCurrentItem, which may scroll to the current row.
    scrollToTop();
}

} // namespace flugweg
