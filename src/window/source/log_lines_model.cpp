/*
 * Serves a line buffer to a list view without owning or copying it: the model holds only a
 * pointer, and a row is decoded when the view asks for its text. Replacing the buffer resets the
 * model, while extending it announces just the added rows, so the view keeps its place. Row counts
 * are capped at INT_MAX, since Qt counts rows in int.
 */
#include "window/source/log_lines_model.h"

#include "conversion/log_text.h"

#include <climits>
#include <string>

namespace flugweg {

QString decodeLogLine(std::string_view bytes) {
    // The core's one decoder of log text; valid UTF-8, nearly every line, goes straight to Qt.
    if (isValidUtf8(bytes)) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const std::string text = logTextAsUtf8(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

LogLinesModel::LogLinesModel(QObject* parent) : QAbstractListModel(parent) {}

void LogLinesModel::showLines(const LineBuffer& lines) {
    beginResetModel();
    lines_ = &lines;
    endResetModel();
}

void LogLinesModel::completeLines(const LineBuffer& lines) {
    // Counted from the old buffer, which must still be alive here. With 100 rows shown and 250
    // lines, rows 100 to 249 are announced.
    const int shown = rowCount();
    const int all =
        lines.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(lines.size());
    if (all <= shown) {
        lines_ = &lines;
        return;
    }
    beginInsertRows(QModelIndex(), shown, all - 1);
    lines_ = &lines;
    endInsertRows();
}

int LogLinesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return lines_->size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                              : static_cast<int>(lines_->size());
}

QVariant LogLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= lines_->size()) {
        return {};
    }
    return decodeLogLine((*lines_)[static_cast<std::size_t>(index.row())]);
}

} // namespace flugweg
