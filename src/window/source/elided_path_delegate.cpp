/*
 * Shortens the paths of list rows to the width available and keeps the rows wide enough for the
 * longest file name. Added entries raise widestRow_, which then serves both as the minimum for the
 * size hint and as the minimum width when the text is shortened. It does not shrink until the
 * entries are cleared.
 */
#include "window/source/elided_path_delegate.h"

#include "form/path_elision.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace flugweg {

namespace {

// The style draws a row's text this far inside the row on either side.
int textMargin(const QWidget* view) {
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

} // namespace

void ElidedPathDelegate::entriesAdded(const QStringList& paths, const QFont& font,
                                      const QWidget* view) {
    const QFontMetricsF metrics(font);
    for (const QString& path : paths) {
        // The range check comes before the narrowing to char: U+012F would otherwise become 0x2F,
        // a slash.
        const auto separates = [](QChar c) {
            return c.unicode() < 0x80 && platform::isPathSeparator(static_cast<char>(c.unicode()));
        };
        // For "/a/b.igc" the scan stops at 3, and "…/b.igc" is measured with the separator
        // included. A bare "b.igc" gives 0 and is measured without the ellipsis.
        qsizetype nameStart = path.size();
        while (nameStart > 0 && !separates(path[nameStart - 1])) {
            --nameStart;
        }
        // "…/name": the name whole after its folders cut to nothing.
        const double name =
            metrics.horizontalAdvance((nameStart > 0 ? QString(QChar(0x2026)) : QString()) +
                                      path.mid(std::max<qsizetype>(nameStart - 1, 0)));
        // Rounded up, as a lost fraction would leave the name too little room. A width of 120.3
        // with a margin of 3 gives 121 + 6 = 127, and shownText takes the same 6 off again.
        widestRow_ = std::max(widestRow_, static_cast<int>(std::ceil(name)) + 2 * textMargin(view));
    }
}

QSize ElidedPathDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = FixedRowDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), widestRow_));
    return size;
}

QString ElidedPathDelegate::shownText(const QString& path, const QFont& font, const QWidget* view,
                                      int rowWidth) {
    const int margin = textMargin(view);
    const QFontMetricsF metrics(font);
    const QByteArray bytes = path.toUtf8();
    // The shortening works on UTF-8 bytes, so the measuring callback turns each candidate back
    // into a QString.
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
    // Runs after the base class, whose option text is the full path to shorten.
    option->text = shownText(option->text, option->font, option->widget,
                             std::max(option->rect.width(), widestRow_));
    option->textElideMode = Qt::ElideNone; // shortened already, by the list's own rule
}

} // namespace flugweg
