#include "window/source/elided_path_delegate.h"

#include "form/path_elision.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

namespace flugweg {

QString ElidedPathDelegate::shownText(const QString& path, const QFont& font, const QWidget* view,
                                      int rowWidth) {
    // The style draws a row's text this far inside the row on either side.
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QFontMetricsF metrics(font);
    const QByteArray bytes = path.toUtf8();
    const std::string shown = elidedPath(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        rowWidth - 2 * margin,
        [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        },
        platform::isPathSeparator);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

void ElidedPathDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    FixedRowDelegate::initStyleOption(option, index);
    option->text = shownText(option->text, option->font, option->widget, option->rect.width());
    option->textElideMode = Qt::ElideNone; // shortened already, by the list's own rule
}

} // namespace flugweg
