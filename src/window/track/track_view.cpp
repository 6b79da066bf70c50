#include "window/track/track_view.h"

#include "picture/barogram_caption.h"
#include "picture/dz_rate.h"
#include "picture/picture_style.h"
#include "window/source/log_lines_model.h"
#include "window/track/pass_strokes.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace flugweg {
namespace {

QColor qColor(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

void drawText(QPainter& painter, const LayoutText& text, const QString& shown) {
    const int width = painter.fontMetrics().horizontalAdvance(shown);
    double x = text.at.x;
    if (text.anchor == TextAnchor::Middle) {
        x -= width / 2.0;
    } else if (text.anchor == TextAnchor::End) {
        x -= width;
    }
    painter.drawText(QPointF(x, text.at.y), shown);
}

} // namespace

TrackView::TrackView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont labels = font();
    labels.setPixelSize(static_cast<int>(PictureLayout::fontPixels));
    setFont(labels);
    setMinimumSize(240, 200);
}

TrackView::~TrackView() = default;

QSize TrackView::sizeHint() const {
    return {720, 620};
}

void TrackView::setPicture(std::shared_ptr<const PreparedPicture> picture) {
    picture_ = std::move(picture);
    text_.clear();
    layoutCurrent_ = false;
    update();
}

void TrackView::setText(const QString& text) {
    setPicture(nullptr);
    text_ = text;
}

const PictureLayout& TrackView::layout() {
    if (!layoutCurrent_) {
        layout_ =
            picture_ ? layOutPicture(*picture_, width(), height() - legendHeight) : PictureLayout{};
        mapStrokes_ = PassStrokes::of(layout_.mapLines);
        barogramStrokes_ = PassStrokes::of(layout_.barogramLines);
        layoutCurrent_ = true;
    }
    return layout_;
}

void TrackView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCurrent_ = false;
}

void TrackView::paintLegend(QPainter& painter) {
    const PreparedPicture& picture = *picture_;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double y = legendHeight / 2.0;
    const double textY = y + painter.fontMetrics().ascent() / 2.0 - 1;
    double x = 8;
    const auto entry = [&](const QString& caption, QColor colour, bool mark) {
        if (mark) {
            painter.setPen(QPen(colour, 1));
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(x + 9, y), taskMarkRadius, taskMarkRadius);
        } else {
            painter.setPen(QPen(colour, 3));
            painter.drawLine(QPointF(x, y), QPointF(x + 18, y));
        }
        painter.setPen(qColor(textColour));
        painter.drawText(QPointF(x + 24, textY), caption);
        x += 24 + painter.fontMetrics().horizontalAdvance(caption) + 16;
    };
    entry(tr("Steigen (%1)").arg(picture.climbCount), qColor(climbColour), false);
    entry(tr("Gleiten (%1)").arg(picture.glideCount), qColor(glideColour), false);
    entry(tr("Wendepunkt"), qColor(taskColour), true);
    // What dZ stands for at this log's fix interval, and the fix count where there is room.
    const QString rate = QString::fromStdString(dzRateLine(picture.dZ, picture.fixInterval));
    QString summary = tr("%1, %2 Fixes").arg(rate).arg(picture.fixCount);
    const double room = width() - 8 - x;
    if (painter.fontMetrics().horizontalAdvance(summary) > room) {
        summary = rate;
    }
    const double summaryX =
        std::max(x, width() - 8.0 - painter.fontMetrics().horizontalAdvance(summary));
    painter.drawText(QPointF(summaryX, textY), summary);
}

void TrackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_) {
        painter.setPen(qColor(textColour));
        painter.drawText(rect(), Qt::AlignCenter, text_);
        return;
    }
    paintLegend(painter);
    const PictureLayout& fitted = layout();
    painter.translate(0, legendHeight);
    if (picture_->empty()) {
        painter.setPen(qColor(textColour));
        painter.drawText(
            QRectF(0, 0, width(), height() - legendHeight), Qt::AlignCenter,
            tr("Nichts zu zeichnen: dieses Log ergibt kein Segment aus zwei Punkten."));
        return;
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(qColor(gridColour), 1));
    for (const LayoutRule& rule : fitted.grid) {
        painter.drawLine(QPointF(rule.from.x, rule.from.y), QPointF(rule.to.x, rule.to.y));
    }
    for (const std::vector<PassStrokes>* strokes : {&mapStrokes_, &barogramStrokes_}) {
        for (const PassStrokes& pass : *strokes) {
            pass.draw(painter);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(QPen(qColor(taskColour), 1));
    painter.setBrush(Qt::white);
    for (const DrawnTaskMark& mark : fitted.taskMarks) {
        painter.drawEllipse(QPointF(mark.at.x, mark.at.y), taskMarkRadius, taskMarkRadius);
    }
    for (const LayoutText& label : fitted.taskLabels) {
        drawText(painter, label, decodeLogLine(label.text));
    }
    painter.setPen(qColor(textColour));
    if (fitted.hasScaleBar) {
        painter.setPen(QPen(qColor(textColour), 2));
        painter.drawLine(QPointF(fitted.scaleBar.from.x, fitted.scaleBar.from.y),
                         QPointF(fitted.scaleBar.to.x, fitted.scaleBar.to.y));
        painter.setPen(qColor(textColour));
    }
    for (const LayoutText& text : fitted.labels) {
        drawText(painter, text, QString::fromStdString(text.text));
    }
    if (fitted.hasBarogram) {
        drawText(painter, fitted.barogramTitle,
                 QString::fromStdString(barogramCaption(picture_->altitude)));
    }
}

} // namespace flugweg
