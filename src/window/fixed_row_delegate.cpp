/*
 * Adjusts the standard delegate's size and painting to give rows one height and an indent by
 * level.
 */
#include "window/fixed_row_delegate.h"

namespace flugweg {

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(rowHeight_);
    size.rwidth() += indentPerLevel_ * index.data(levelRole).toInt();
    // This replaces the indented width as well, so it has to come last.
    if (fitView_) {
        size.setWidth(1);
    }
    return size;
}

void FixedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The option is const, so the indent goes into a copy.
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(option.rect.left() + indentPerLevel_ * index.data(levelRole).toInt());
    QStyledItemDelegate::paint(painter, shifted, index);
}

} // namespace flugweg
