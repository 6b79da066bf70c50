#pragma once

#include "window/fixed_row_delegate.h"

namespace flugweg {

// The file list's rows: each full path shortened by the form's rule for the list (the file name
// whole, the folders cut in their middle), measured with the row's own font and width.
class ElidedPathDelegate final : public FixedRowDelegate {
public:
    ElidedPathDelegate(int rowHeight, QObject* parent)
        : FixedRowDelegate(rowHeight, 0, parent, true) {}

    // What a row `rowWidth` pixels wide of `view` shows of `path`.
    static QString shownText(const QString& path, const QFont& font, const QWidget* view,
                             int rowWidth);

    // The list's rows are at least as wide as the widest file name of its entries, so that no
    // name is cut: a list narrower than that scrolls sideways. `paths` are added entries.
    void entriesAdded(const QStringList& paths, const QFont& font, const QWidget* view);
    void entriesCleared() { widestRow_ = 0; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int widestRow_ = 0; // the row that shows the widest file name whole
};

} // namespace flugweg
