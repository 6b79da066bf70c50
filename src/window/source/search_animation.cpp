/*
 * Draws a looping picture, a magnifying glass over a folder, from vector shapes. While it plays, a
 * timer steps the frame number and asks for a repaint, which renders that frame at the widget's
 * size. Apart from hiding itself at construction, the widget leaves showing and hiding to its
 * owner.
 */
#include "window/source/search_animation.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace flugweg {
namespace {

void drawFolder(QPainter& painter) {
    painter.setPen(QColor(160, 120, 0));
    painter.setBrush(QColor(255, 214, 64));
    painter.drawPolygon(QPolygonF({{6, 16}, {17, 16}, {20, 19}, {42, 19}, {42, 42}, {6, 42}}));
    painter.setBrush(QColor(255, 236, 150));
    painter.drawPolygon(QPolygonF({{10, 25}, {45, 25}, {41, 42}, {6, 42}}));
    // Sheets of paper standing in the folder.
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(12, 12, 20, 12));
    painter.drawLine(QPointF(15, 16), QPointF(29, 16));
    painter.drawLine(QPointF(15, 19), QPointF(29, 19));
}

void drawMagnifier(QPainter& painter, QPointF centre) {
    painter.setPen(QPen(QColor(96, 64, 32), 3.5, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first: it starts about 7.8 from the centre, so the rim, which reaches 8 with
    // its pen, covers the joint.
    painter.drawLine(centre + QPointF(5.5, 5.5), centre + QPointF(11, 11));
    painter.setPen(QPen(QColor(64, 64, 64), 2.0));
    painter.setBrush(QColor(200, 230, 255, 160));
    painter.drawEllipse(centre, 7.0, 7.0);
    painter.setPen(QPen(Qt::white, 1.2));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: this glint runs
    // from 100 to 170 degrees, at the upper left.
    painter.drawArc(QRectF(centre - QPointF(4.5, 4.5), QSizeF(9, 9)), 100 * 16, 70 * 16);
}

} // namespace

SearchAnimation::SearchAnimation(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&timer_, &QTimer::timeout, this, &SearchAnimation::advance);
    timer_.setInterval(frameInterval);
    hide();
}

void SearchAnimation::play() {
    frame_ = 0;
    timer_.start();
    update();
}

void SearchAnimation::stop() {
    timer_.stop();
    frame_ = stopFrame;
    update();
}

void SearchAnimation::advance() {
    frame_ = (frame_ + 1) % frameCount;
    update();
}

QImage SearchAnimation::frameImage(int frame) const {
    QImage image(size().isEmpty() ? QSize(48, 50) : size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 48 by 50 grid, and the smaller ratio keeps their proportions:
    // 96 by 75 gives min(2, 1.5) = 1.5.
    const double scale = std::min(image.width() / 48.0, image.height() / 50.0);
    painter.scale(scale, scale);
    drawFolder(painter);
    // The glass circles over the folder once per cycle.
    const double angle = 2.0 * std::numbers::pi * frame / frameCount;
    drawMagnifier(painter, QPointF(24 + 11 * std::cos(angle), 26 + 8 * std::sin(angle)));
    return image;
}

void SearchAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, frameImage(frame_));
}

} // namespace flugweg
