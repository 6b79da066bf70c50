#include "window/track/track_view.h"

#include "picture/barogram_caption.h"
#include "picture/legend_layout.h"
#include "picture/picture_style.h"
#include "window/track/pass_strokes.h"

#include <QFontMetricsF>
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
    return {720, 780}; // the picture, and the figures below it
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
        // Labels are placed as this view's font draws them.
        const QFontMetricsF metrics(font());
        const LabelWidth labelWidth = [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        };
        legend_ =
            picture_ ? layOutLegend(windowLegend(*picture_), width(), labelWidth) : LegendLayout{};
        // The figures leave the picture room enough for its map and barogram.
        figures_ = picture_
                       ? layOutFigures(picture_->figures, width(), labelWidth,
                                       height() - legend_.height - PictureLayout::minimumHeight)
                       : FigureLayout{};
        layout_ = picture_ ? layOutPicture(*picture_, width(),
                                           height() - legend_.height - figures_.height, labelWidth)
                           : PictureLayout{};
        mapStrokes_ = PassStrokes::of(layout_.mapLines);
        barogramStrokes_ = PassStrokes::of(layout_.barogramLines);
        layoutCurrent_ = true;
    }
    return layout_;
}

const LegendLayout& TrackView::legend() {
    layout();
    return legend_;
}

const FigureLayout& TrackView::figures() {
    layout();
    return figures_;
}

void TrackView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCurrent_ = false;
}

void TrackView::paintLegend(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PlacedLegendEntry& entry : legend_.entries) {
        const QPointF at(entry.markAt.x, entry.markAt.y);
        if (entry.mark == LegendMark::TaskPoint) {
            painter.setPen(QPen(qColor(taskColour), 1));
            painter.setBrush(Qt::white);
            painter.drawEllipse(at, taskMarkRadius, taskMarkRadius);
        } else if (entry.mark != LegendMark::None) {
            const PassMode pass =
                entry.mark == LegendMark::Climb ? PassMode::Climb : PassMode::Glide;
            painter.setPen(QPen(qColor(passColour(pass)), 3));
            painter.drawLine(at, at + QPointF(LegendLayout::sampleWidth, 0));
        }
        painter.setPen(qColor(textColour));
        drawText(painter, entry.text, QString::fromStdString(entry.text.text));
    }
}

void TrackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_) {
        painter.setPen(qColor(textColour));
        painter.drawText(rect(), Qt::AlignCenter, text_);
        return;
    }
    const PictureLayout& fitted = layout();
    paintLegend(painter);
    painter.setPen(qColor(textColour));
    const double figuresTop = height() - figures_.height;
    for (const LayoutText& row : figures_.rows) {
        drawText(painter, {{row.at.x, row.at.y + figuresTop}, {}, row.anchor},
                 QString::fromStdString(row.text));
    }
    painter.translate(0, legend_.height);
    if (picture_->empty()) {
        painter.drawText(
            QRectF(0, 0, width(), fitted.height), Qt::AlignCenter,
            tr("Nichts zu zeichnen: dieses Log ergibt kein Segment aus zwei Punkten."));
        return;
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PixelRect& span : fitted.groundSpans) {
        painter.fillRect(QRectF(span.left, span.top, span.width, span.height), qColor(groundShade));
    }
    painter.setPen(QPen(qColor(gridColour), 1));
    for (const LayoutRule& rule : fitted.grid) {
        painter.drawLine(QPointF(rule.from.x, rule.from.y), QPointF(rule.to.x, rule.to.y));
    }
    for (const std::vector<PassStrokes>* strokes : {&mapStrokes_, &barogramStrokes_}) {
        for (const PassStrokes& pass : *strokes) {
            pass.draw(painter);
        }
    }
    paintFlight(painter, fitted);
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(QPen(qColor(taskColour), 1));
    painter.setBrush(Qt::white);
    for (const DrawnTaskMark& mark : fitted.taskMarks) {
        painter.drawEllipse(QPointF(mark.at.x, mark.at.y), taskMarkRadius, taskMarkRadius);
    }
    for (const LayoutText& label : fitted.taskLabels) {
        drawText(painter, label, QString::fromStdString(label.text));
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
        for (const LayoutText& label : fitted.flightLabels) {
            drawText(painter, label, QString::fromStdString(label.text));
        }
    }
}

// The track on the ground grey over the records, and takeoff and landing across the barogram.
void TrackView::paintFlight(QPainter& painter, const PictureLayout& fitted) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(qColor(groundColour), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const DrawnLine& line : fitted.groundLines) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(line.points.size()));
        for (const PlanePoint& p : line.points) {
            polygon.append({p.x, p.y});
        }
        painter.drawPolyline(polygon);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(qColor(textColour), 1, Qt::DashLine));
    for (const LayoutRule& mark : fitted.flightMarks) {
        painter.drawLine(QPointF(mark.from.x, mark.from.y), QPointF(mark.to.x, mark.to.y));
    }
}

} // namespace flugweg
