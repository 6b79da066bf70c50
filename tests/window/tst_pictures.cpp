// The pictures drawn in code: glyphs with their grey forms, the tree images, the icon and the
// search animation.
#include "window/glyphs.h"
#include "window/source/search_animation.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace flugweg;

namespace {

// Checks pictures drawn in code by reading their pixels, with no stored pictures to compare
// against. opaquePixels() and redPixels() boil an image down to a count, in which a pixel needs an
// alpha of at least 128 to matter. The glyph and tree image tests hold these counts against lower
// bounds or against each other, while the arrow and icon tests look at pixels directly. The
// animation test works on a live widget and needs the event loop to see a frame change.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
        }
    }
    return count;
}

// Pixels clearly red: the glyphs' colour.
int redPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // An opaque (200, 40, 40) adds 1; (200, 100, 40) adds 0, as its green is not below 80.
            count += qAlpha(p) >= 128 && qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonGlyphs_data();
    void buttonGlyphs();
    void spinArrows();
    void imageListHasSixDistinctImages();
    void iconIsAGlobeInSixteenColours();
    void animationPlaysAndStops();
};

void TestPictures::buttonGlyphs_data() {
    QTest::addColumn<QImage>("glyph");
    QTest::newRow("Refresh") << refreshGlyph();
    QTest::newRow("Konvertieren") << convertGlyph();
}

void TestPictures::buttonGlyphs() {
    QFETCH(QImage, glyph);
    QCOMPARE(glyph.size(), QSize(16, 16));
    // A lower bound leaves room to redraw the glyph, yet fails for an empty or recoloured one.
    QVERIFY(redPixels(glyph) >= 20);
    // Transparent background: the corners show the button beneath.
    QCOMPARE(qAlpha(glyph.pixel(0, 15)), 0);

    const QImage grey = disabledGlyph(glyph).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(grey.size(), glyph.size());
    QCOMPARE(redPixels(grey), 0);
    int dark = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = grey.pixel(x, y);
            if (qAlpha(p) == 0) {
                continue;
            }
            QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)); // grey or white only
            // The shape itself is grey wherever the glyph is.
            if (qAlpha(glyph.pixel(x, y)) >= 128) {
                QCOMPARE(qRed(p), 128);
                ++dark;
            }
        }
    }
    // Equal counts prove that no pixel of the shape was skipped above for being transparent in the
    // grey form.
    QCOMPARE(dark, opaquePixels(glyph));
}

void TestPictures::spinArrows() {
    const QImage up = spinArrowImage(true, true);
    const QImage down = spinArrowImage(false, true);
    QCOMPARE(up.size(), QSize(9, 6));
    QCOMPARE(down.size(), QSize(9, 6));
    // A vertical flip moves row y of the six to row 5 - y, so the point at (4, 1) of the up arrow
    // lies at (4, 4) of the down arrow.
    QCOMPARE(up.mirrored(false, true), down);
    // The point of the up arrow is at the top, its base below.
    QVERIFY(qAlpha(up.pixel(4, 1)) > 0 && qAlpha(up.pixel(0, 1)) == 0);
    QVERIFY(qAlpha(up.pixel(1, 4)) > 0);
    // The second argument has to change the picture too, not just the direction.
    QVERIFY(spinArrowImage(true, false) != up);
}

void TestPictures::imageListHasSixDistinctImages() {
    const auto images = folderImageSet();
    QSet<QByteArray> seen;
    for (const QImage& image : images) {
        QCOMPARE(image.size(), QSize(16, 16));
        QVERIFY(opaquePixels(image) > 40);
        // The set keeps equal byte strings once, so two identical images among six would leave a
        // size of 5. QByteArray copies the bytes, so an entry does not depend on the image's
        // memory.
        seen.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(seen.size(), 6);
}

void TestPictures::iconIsAGlobeInSixteenColours() {
    const QImage icon = globeIconImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    // qRgb() sets the alpha to 255, so the entries can be compared with whole pixel values, alpha
    // included.
    static const QSet<QRgb> vga{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    int white = 0;
    int blue = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = icon.pixel(x, y);
            if (qAlpha(p) == 0) {
                continue;
            }
            // A pixel is either fully transparent or fully opaque; soft edges would bring in
            // colours outside the sixteen.
            QCOMPARE(qAlpha(p), 255);
            QVERIFY2(vga.contains(p | 0xFF000000u), qPrintable(QString::number(p, 16)));
            white += p == qRgb(255, 255, 255) ? 1 : 0;
            blue += p == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    QVERIFY(white >= 60); // the triangle
    QVERIFY(blue >= 100); // the sea
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
}

void TestPictures::animationPlaysAndStops() {
    SearchAnimation animation;
    animation.resize(48, 50);
    QVERIFY(!animation.isPlaying());
    QVERIFY(animation.isHidden());
    // Frames differ, on white.
    const QImage first = animation.frameImage(0);
    QCOMPARE(first.pixel(0, 0), qRgb(255, 255, 255));
    QVERIFY(first != animation.frameImage(SearchAnimation::frameCount / 2));

    animation.play();
    QVERIFY(animation.isPlaying());
    const int start = animation.frame();
    // QTRY_VERIFY runs the event loop while it waits, which lets the animation advance. A plain
    // check straight after play() would still see the starting frame.
    QTRY_VERIFY(animation.frame() != start);
    animation.stop();
    QVERIFY(!animation.isPlaying());
    // Stopping does not freeze the frame reached: the animation goes to stopFrame wherever it was.
    QCOMPARE(animation.frame(), SearchAnimation::stopFrame);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
