// The track window on its own: the records of a log drawn in their pass's colours, a new dZ drawn
// from the lines it keeps, and a log without positions.
#include "conversion/log_conversion.h"
#include "flight/log_track.h"
#include "picture/figure_layout.h"
#include "picture/picture_style.h"
#include "picture/prepared_picture.h"
#include "support/corpus.h"
#include "support/overlay_records.h"
#include "window/track/track_view.h"
#include "window/track/track_window.h"

#include <QFontMetricsF>
#include <QTest>

using namespace flugweg;

namespace {

LineBuffer corpusLog(const char* name) {
    return LineBuffer(testing::readBytes(std::filesystem::path(FLUGWEG_CORPUS_DIR) / name));
}

// Pixels within a small distance of a colour, in a part of the image.
int pixelsNear(const QImage& image, Rgb colour, const QRect& part) {
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - colour.red) + std::abs(qGreen(p) - colour.green) +
                                 std::abs(qBlue(p) - colour.blue) <
                             40
                         ? 1
                         : 0;
        }
    }
    return count;
}

QRect rectOf(const PixelRect& area, double legendHeight) {
    return QRectF(area.left, area.top + legendHeight, area.width, area.height).toRect();
}

} // namespace

class TestTrackView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsTheRecordsOfTheConversion_data();
    void drawsTheRecordsOfTheConversion();
    void newDzIsDrawnFromTheKeptLines();
    void logWithoutPositionsDrawsNoLine();
    void showsTheGroundAndTheFiguresAtTheDefaultSize();
};

void TestTrackView::drawsTheRecordsOfTheConversion_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<float>("dZ");
    for (const char* log : {"go-igc/2023-10-28-XNA-150420-01.igc", "go-igc/0183.igc"}) {
        for (const float dZ : {0.0f, 5.0f}) {
            QTest::addRow("%s dz %g", log, static_cast<double>(dZ))
                << QString::fromLatin1(log) << dZ;
        }
    }
}

// The view holds one line per record the conversion writes, and both colours reach the screen.
void TestTrackView::drawsTheRecordsOfTheConversion() {
    QFETCH(QString, log);
    QFETCH(float, dZ);
    const LineBuffer lines = corpusLog(log.toLatin1().constData());
    TrackWindow window;
    window.resize(800, 640);
    window.showLog(log, lines, dZ);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Flugweg – ") + log);

    OverlayTemplate tmpl;
    MemorySink sink;
    convertLog(lines, dZ, tmpl, sink);
    const auto records = testing::parseOverlayRecords(sink.data());
    QVERIFY(records.has_value());
    const PreparedPicture* picture = window.view()->picture();
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->mapLines.size(), records->size());
    const std::size_t climbs = readLogTrack(lines, dZ).count(PassMode::Climb);
    QCOMPARE(picture->climbCount, climbs);
    QCOMPARE(picture->glideCount, records->size() - climbs);

    const PictureLayout& layout = window.view()->layout();
    QVERIFY(layout.hasBarogram);
    const double top = window.view()->legend().height;
    const QImage image = window.view()->grab().toImage();
    // Climbs are drawn over glides: where a flight turns from one to the other from fix to fix,
    // the map shows the climbs, the barogram spreads both out over time.
    if (climbs > 0) {
        QVERIFY(pixelsNear(image, climbColour, rectOf(layout.mapArea, top)) > 20);
        QVERIFY(pixelsNear(image, climbColour, rectOf(layout.barogramArea, top)) > 20);
    }
    if (records->size() > climbs) {
        QVERIFY(pixelsNear(image, glideColour, rectOf(layout.barogramArea, top)) > 20);
    }
}

void TestTrackView::newDzIsDrawnFromTheKeptLines() {
    TrackWindow window;
    window.showLog(QStringLiteral("a.igc"), corpusLog("go-igc/2023-10-28-XNA-150420-01.igc"), 0.0f);
    const PreparedPicture* atZero = window.view()->picture();
    const std::size_t climbsAtZero = atZero->climbCount;
    window.setDz(0.0f);
    QCOMPARE(window.view()->picture(), atZero); // the same dZ draws nothing new
    window.setDz(5.0f);
    QCOMPARE(window.dZ(), 5.0f);
    QCOMPARE(window.view()->picture()->dZ, 5.0f);
    QVERIFY(window.view()->picture()->climbCount < climbsAtZero);

    window.clear();
    QCOMPARE(window.view()->picture(), nullptr);
    window.setDz(2.0f); // no log: nothing to draw
    QCOMPARE(window.view()->picture(), nullptr);
}

void TestTrackView::logWithoutPositionsDrawsNoLine() {
    TrackWindow window;
    window.showLog(QStringLiteral("empty.igc"), LineBuffer(std::string("AXXX\r\nHFDTE010715\r\n")),
                   0.0f);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.view()->picture()->empty());
    QVERIFY(window.view()->layout().mapLines.empty());
    const QImage image = window.view()->grab().toImage();
    const int top = static_cast<int>(window.view()->legend().height);
    const QRect below(0, top, image.width(), image.height() - top);
    QCOMPARE(pixelsNear(image, climbColour, below), 0);
    QCOMPARE(pixelsNear(image, glideColour, below), 0);
}

// At the window's own size every figure is shown whole below a map still large, in the text's
// colour; the ground before takeoff and after landing is grey on the map and shaded on the
// barogram, and both are marked across it.
void TestTrackView::showsTheGroundAndTheFiguresAtTheDefaultSize() {
    const LineBuffer lines = corpusLog("igc-parser-2017-07-15-lev/WJ_77flnsk1.IGC");
    TrackWindow window;
    window.showLog(QStringLiteral("WJ_77flnsk1.IGC"), lines, 2.0f);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TrackView& view = *window.view();
    QCOMPARE(view.size(), view.sizeHint());
    const PreparedPicture* picture = view.picture();
    QVERIFY(picture->hasFlight);
    QCOMPARE(picture->figures.size(), std::size_t{6});

    const PictureLayout& layout = view.layout();
    const FigureLayout& figures = view.figures();
    QVERIFY(figures.rows.size() >= picture->figures.size());
    const QFontMetricsF metrics(view.font());
    for (const LayoutText& row : figures.rows) {
        const QString text = QString::fromStdString(row.text);
        QVERIFY2(!text.endsWith(QChar(0x2026)), row.text.c_str());
        QVERIFY2(row.at.x + metrics.horizontalAdvance(text) <= view.width(), row.text.c_str());
    }
    QVERIFY(layout.mapArea.height >= 300);
    QCOMPARE(view.legend().height + layout.height + figures.height, double(view.height()));

    const QImage image = view.grab().toImage();
    const double top = view.legend().height;
    const QRect figureArea(0, view.height() - static_cast<int>(figures.height), view.width(),
                           static_cast<int>(figures.height));
    QVERIFY(pixelsNear(image, textColour, figureArea) > 500);
    QVERIFY(pixelsNear(image, groundColour, rectOf(layout.mapArea, top)) > 5);
    QCOMPARE(layout.groundSpans.size(), std::size_t{2});
    QCOMPARE(layout.flightMarks.size(), std::size_t{2});
    for (const PixelRect& span : layout.groundSpans) {
        const QRect inside =
            rectOf({span.left + 1, span.top + 1, span.width - 2, span.height - 2}, top);
        QVERIFY(pixelsNear(image, groundShade, inside) > inside.width() * inside.height() / 3);
    }
    const LayoutRule& takeoff = layout.flightMarks.front();
    const QRect takeoffColumn(static_cast<int>(takeoff.from.x),
                              static_cast<int>(takeoff.from.y + top), 1,
                              static_cast<int>(takeoff.to.y - takeoff.from.y));
    QVERIFY(pixelsNear(image, textColour, takeoffColumn) > takeoffColumn.height() / 4);
}

QTEST_MAIN(TestTrackView)
#include "tst_track_view.moc"
