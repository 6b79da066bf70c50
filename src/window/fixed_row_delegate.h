#pragma once

#include <QStyledItemDelegate>

namespace flugweg {

// Rows of one fixed height, as the item height of a list box sets them; an optional indent
// per level (kept in the item's `levelRole` data) moves a row's content to the right.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    static constexpr int levelRole = Qt::UserRole + 40;

    FixedRowDelegate(int rowHeight, int indentPerLevel, QObject* parent)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight), indentPerLevel_(indentPerLevel) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int rowHeight_;
    int indentPerLevel_;
};

} // namespace flugweg
