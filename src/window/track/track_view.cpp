/*
 * Shows either a prepared picture or a centred text, and fits the picture only when it is needed.
 * A new picture or a resize just marks the fit as stale; the next paint or accessor goes through
 * layout(), which fits again and keeps the result for later calls.
 */
#include "window/track/track_view.h"

#include "picture/picture_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>

namespace flugweg {

TrackView::TrackView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Set on the widget itself, so that the metrics in layout() and the painter in paintEvent()
    // use the same font and labels take the room measured for them.
    QFont labels = font();
    labels.setPixelSize(static_cast<int>(PictureLayout::fontPixels));
    setFont(labels);
    setMinimumSize(240, 200);
}

TrackView::~TrackView() = default;

QSize TrackView::sizeHint() const {
    return {720, 780}; // the picture, and the figures below it
}

void TrackView::setPicture(std::shared_ptr<const PreparedPicture> picture) {
    picture_ = std::move(picture);
    text_.clear();
    layoutCurrent_ = false;
    update();
}

void TrackView::setText(const QString& text) {
    // This clears the text, so the new one must be stored after it.
    setPicture(nullptr);
    text_ = text;
}

const PictureLayout& TrackView::layout() {
    if (!layoutCurrent_) {
        // Labels are placed as this view's font draws them.
        const QFontMetricsF metrics(font());
        const LabelWidth labelWidth = [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        };
        fitted_ = picture_ ? trackWindowDrawing(*picture_, width(), height(), labelWidth)
                           : TrackWindowDrawing{};
        // Moves the drawing out of fitted_, so from here on it is read through the painter, as
        // drawing() does.
        painter_ = DrawingPainter(std::move(fitted_.drawing));
        layoutCurrent_ = true;
    }
    return fitted_.layout;
}

const LegendLayout& TrackView::legend() {
    layout();
    return fitted_.legend;
}

const FigureLayout& TrackView::figures() {
    layout();
    return fitted_.figures;
}

const Drawing& TrackView::drawing() {
    layout();
    return painter_.drawing();
}

void TrackView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCurrent_ = false;
}

void TrackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_) {
        painter.setPen(QColor(textColour.red, textColour.green, textColour.blue));
        painter.drawText(rect(), Qt::AlignCenter, text_);
        return;
    }
    layout();
    painter_.paint(painter);
}

} // namespace flugweg
