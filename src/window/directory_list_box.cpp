#include "window/directory_list_box.h"

#include "form/folder_tree.h"
#include "form/target_folder.h"
#include "platform/current_folder.h"
#include "window/dialogs.h"
#include "window/fixed_row_delegate.h"
#include "window/glyphs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>

namespace flugweg {

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new FixedRowDelegate(rowHeight, indentPerLevel, this));
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryListBox::openEntry);
    folder_ = normalFolder(platform::currentFolder().value_or(""));
    fill();
}

bool DirectoryListBox::setFolder(const std::string& folder, std::string* reason) {
    const std::string target = normalFolder(folder);
    const platform::Result<void> entered =
        target.empty() ? platform::Result<void>() : platform::setCurrentFolder(target);
    if (target.empty() || !entered) {
        if (reason != nullptr) {
            *reason = target.empty() ? std::string("no folder given") : entered.error().text;
        }
        return false;
    }
    folder_ = target;
    fill();
    emit changed();
    return true;
}

std::string DirectoryListBox::entryFolder(int row) const {
    const QListWidgetItem* entry = item(row);
    if (entry == nullptr) {
        return {};
    }
    const QByteArray bytes = entry->data(pathRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openEntry(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryListBox::openEntry(QListWidgetItem* entry) {
    if (entry == nullptr) {
        return;
    }
    const std::string target = entryFolder(row(entry));
    if (!setFolder(target)) {
        QApplication::beep();
    }
}

void DirectoryListBox::fill() {
    const auto images = imageList1Images();
    const QIcon openIcon(
        QPixmap::fromImage(images[static_cast<std::size_t>(NodeImage::OpenFolder)]));
    const QIcon closedIcon(
        QPixmap::fromImage(images[static_cast<std::size_t>(NodeImage::ClosedFolder)]));
    const auto addEntry = [this](const std::string& path, const QString& text, const QIcon& icon,
                                 int level) {
        auto* entry = new QListWidgetItem(icon, text, this);
        entry->setData(pathRole, QByteArray(path.data(), static_cast<qsizetype>(path.size())));
        entry->setData(FixedRowDelegate::levelRole, level);
        entry->setToolTip(fromPlatformPath(path));
        return entry;
    };

    clear();
    QListWidgetItem* current = nullptr;
    for (const TargetFolderEntry& entry : targetFolderEntries(folder_)) {
        QListWidgetItem* added = addEntry(entry.path, fromPlatformPath(entry.text),
                                          entry.open ? openIcon : closedIcon, entry.level);
        if (entry.open) {
            current = added;
        }
    }
    setCurrentItem(current);
    scrollToTop();
}

} // namespace flugweg
