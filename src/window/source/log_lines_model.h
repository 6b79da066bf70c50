#pragma once

#include "conversion/line_buffer.h"

#include <QAbstractListModel>
#include <QString>
#include <string_view>

namespace flugweg {

// The rows of the preview list `previewList`: the lines the form's preview holds, shown without a
// copy, so a log is held once, as one block of bytes, however long it is.
class LogLinesModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LogLinesModel(QObject* parent = nullptr);

    // Shows `lines` in place of every row; they must stay unchanged until the next call.
    void showLines(const LineBuffer& lines);
    // Shows `lines`, which begin with the rows shown now: the rows after them are added.
    void completeLines(const LineBuffer& lines);
    const LineBuffer& lines() const noexcept { return *lines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static inline const LineBuffer noLines{};
    const LineBuffer* lines_ = &noLines;
};

// A log line as text: UTF-8 where the bytes are valid UTF-8, else Windows-1252, the code page
// older recorders and their PC tools write.
QString decodeLogLine(std::string_view bytes);

} // namespace flugweg
