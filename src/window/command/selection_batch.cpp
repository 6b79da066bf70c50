#include "window/command/selection_batch.h"

#include <QItemSelectionModel>
#include <QListWidget>

namespace flugweg {

void convertSelected(QListWidget& list, const std::function<void(int position)>& convert) {
    // Asked through the model by row: an item asked for its own selection looks for its row,
    // which after a removal means a search through the whole list.
    const QItemSelectionModel& selection = *list.selectionModel();
    const QAbstractItemModel& rows = *list.model();
    int position = 0;
    while (position < list.count()) {
        if (selection.isSelected(rows.index(position, 0))) {
            const int before = list.count();
            convert(position);
            if (list.count() < before) {
                continue; // the next entry has moved up to this position
            }
        }
        ++position;
    }
    list.doItemsLayout();
    list.viewport()->repaint();
}

} // namespace flugweg
