#pragma once

#include "conversion/line_buffer.h"

#include <QAbstractListModel>
#include <QString>
#include <string_view>

namespace flugweg {

// The rows of the preview list `ListBox2`: the lines of the log loaded last. The same buffer is
// what a conversion reads, so a log is held once, as one block of bytes, however long it is.
class LogLinesModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LogLinesModel(QObject* parent = nullptr);

    // Replaces every row by the lines of another log.
    void setLines(LineBuffer lines);
    const LineBuffer& lines() const noexcept { return lines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    LineBuffer lines_;
};

// A log line as text: UTF-8 where the bytes are valid UTF-8, else Windows-1252, the code page
// older recorders and their PC tools write.
QString decodeLogLine(std::string_view bytes);

} // namespace flugweg
