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

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace flugweg
