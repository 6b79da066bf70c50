#include "window/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace flugweg {

QImage globeIconImage() {
    // Colours of the 16-colour VGA palette only, and no smoothing that would mix new ones.
    const QColor navy(0, 0, 128);
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    const QColor lime(0, 255, 0);
    const QColor teal(0, 128, 128);

    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);

    painter.setPen(navy);
    painter.setBrush(blue);
    painter.drawEllipse(QRect(2, 2, 27, 27));

    // Land masses, clipped to the globe.
    QPainterPath globe;
    globe.addEllipse(QRectF(2.5, 2.5, 27, 27));
    painter.setClipPath(globe);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawPolygon(
        QPolygon({{5, 8}, {12, 5}, {15, 9}, {13, 14}, {9, 16}, {10, 22}, {7, 24}, {4, 18}}));
    painter.drawPolygon(QPolygon({{18, 14}, {25, 12}, {29, 17}, {26, 24}, {20, 27}, {17, 21}}));
    painter.setBrush(lime);
    painter.drawPolygon(QPolygon({{7, 9}, {11, 7}, {12, 10}, {9, 12}}));
    painter.drawPolygon(QPolygon({{21, 16}, {24, 15}, {25, 19}, {22, 21}}));
    painter.setPen(teal);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(9, 2, 13, 27));
    painter.drawLine(3, 16, 28, 16);
    painter.setClipping(false);

    // The white triangle, like a glider's wing seen from above, outlined in black.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({{16, 6}, {27, 24}, {5, 24}}));
    painter.end();
    return image;
}

} // namespace flugweg
