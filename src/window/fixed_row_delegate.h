#pragma once

#include <QStyledItemDelegate>

namespace flugweg {

// Rows of one fixed height, as the item height of a list box sets them; an optional indent
// per level (kept in the item's `levelRole` data) moves a row's content to the right. Rows that
// fit the view ask for no width of their own, so that they span the view and a text longer than
// that is elided as the view's textElideMode says, never scrolled sideways.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    static constexpr int levelRole = Qt::UserRole + 40;

    FixedRowDelegate(int rowHeight, int indentPerLevel, QObject* parent, bool fitView = false)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight), indentPerLevel_(indentPerLevel),
          fitView_(fitView) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int rowHeight_;
    int indentPerLevel_;
    bool fitView_;
};

} // namespace flugweg
