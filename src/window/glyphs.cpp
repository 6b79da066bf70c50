/*
 * Carries pictures between the pixel arrays of the images code and Qt's image types; the glyphs
 * are drawn there and only converted here.
 */
#include "window/glyphs.h"

#include <QPixmap>

namespace flugweg {

QImage qImage(const images::Pixels& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Format_ARGB32 takes the value as 0xAARRGGBB, alpha included.
            image.setPixel(x, y, pixels.at(x, y));
        }
    }
    return image;
}

QImage refreshGlyph() {
    return qImage(images::refreshGlyph());
}

QImage convertGlyph() {
    return qImage(images::convertGlyph());
}

QImage disabledGlyph(const QImage& glyph) {
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    images::Pixels pixels{source.width(), source.height(), {}};
    // Filled row by row from the top left: a 16 x 16 glyph gives 256 values.
    pixels.argb.reserve(static_cast<std::size_t>(source.width() * source.height()));
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            pixels.argb.push_back(source.pixel(x, y));
        }
    }
    return qImage(images::disabledForm(pixels));
}

QIcon glyphIcon(const QImage& glyph) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(glyph), QIcon::Normal);
    // Given its own picture, Qt does not derive a disabled look from the normal one.
    icon.addPixmap(QPixmap::fromImage(disabledGlyph(glyph)), QIcon::Disabled);
    return icon;
}

QImage spinArrowImage(bool up, bool enabled) {
    return qImage(images::spinArrow(up, enabled));
}

} // namespace flugweg
