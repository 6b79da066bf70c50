#include "window/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace flugweg {
namespace {

const QColor glyphRed(204, 0, 0);
const QColor glyphDarkRed(128, 0, 0);

QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage refreshGlyph() {
    QImage image = blankImage(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Three quarters of a circle, open at the top right, the head at its upper end.
    QPen ring(glyphRed, 2.2, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(ring);
    const QRectF circle(2.0, 2.0, 12.0, 12.0);
    painter.drawArc(circle, 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(8.6, 0.4);
    head.lineTo(13.2, 2.6);
    head.lineTo(9.2, 5.8);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glyphRed);
    painter.drawPath(head);

    // The exclamation mark in the middle.
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(7.0, 4.5, 2.0, 5.0));
    painter.drawRect(QRectF(7.0, 10.5, 2.0, 2.0));
    return image;
}

QImage convertGlyph() {
    QImage image = blankImage(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1.5, 5.5);
    arrow.lineTo(8.5, 5.5);
    arrow.lineTo(8.5, 1.5);
    arrow.lineTo(15.0, 8.0);
    arrow.lineTo(8.5, 14.5);
    arrow.lineTo(8.5, 10.5);
    arrow.lineTo(1.5, 10.5);
    arrow.closeSubpath();
    painter.setPen(QPen(glyphDarkRed, 1.0));
    painter.setBrush(glyphRed);
    painter.drawPath(arrow);
    return image;
}

QImage disabledGlyph(const QImage& glyph) {
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    QImage grey(source.size(), QImage::Format_ARGB32);
    grey.fill(Qt::transparent);
    const auto shapeAt = [&source](int x, int y) {
        return x >= 0 && y >= 0 && x < source.width() && y < source.height()
                   ? qAlpha(source.pixel(x, y))
                   : 0;
    };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int own = shapeAt(x, y);
            const int shadow = shapeAt(x - 1, y - 1);
            if (own >= 128) {
                grey.setPixel(x, y, qRgba(128, 128, 128, 255));
            } else if (shadow >= 128) {
                grey.setPixel(x, y, qRgba(255, 255, 255, 255));
            }
        }
    }
    return grey;
}

QIcon glyphIcon(const QImage& glyph) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(glyph), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(disabledGlyph(glyph)), QIcon::Disabled);
    return icon;
}

QImage spinArrowImage(bool up, bool enabled) {
    QImage arrow = blankImage(9, 6);
    // Rows of 1, 3, 5 and 7 pixels centred on the middle column.
    for (int row = 0; row < 4; ++row) {
        const int y = up ? 1 + row : 4 - row;
        for (int x = 4 - row; x <= 4 + row; ++x) {
            arrow.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    }
    return enabled ? arrow : disabledGlyph(arrow);
}

} // namespace flugweg
