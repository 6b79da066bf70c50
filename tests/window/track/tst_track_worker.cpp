// A long log is pictured on a worker thread: the window answers meanwhile, the picture arrives
// through the event loop, and one made for an older request never replaces a newer one.
#include "flight/log_track.h"
#include "picture/prepared_picture.h"
#include "support/igc_text.h"
#include "window/track/track_view.h"
#include "window/track/track_window.h"

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace flugweg;

namespace {

// A log of `fixes` fix lines that climbs and sinks in turns of 40 fixes.
std::string syntheticLog(int fixes) {
    std::string text = "AXXX\r\nHFDTE150701\r\n";
    text.reserve(text.size() + static_cast<std::size_t>(fixes) * 37);
    for (int i = 0; i < fixes; ++i) {
        const int altitude = 1000 + (i / 40 % 2 == 0 ? i % 40 : 40 - i % 40) * 3;
        text += testing::fixLine(i, altitude);
        text += "\r\n";
    }
    return text;
}

// Lets a picture still being made arrive (or be dropped).
void finishWorker(const TrackWindow& window) {
    QTRY_VERIFY(!window.drawing());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestTrackWorker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void longLogArrivesThroughTheEventLoop();
    void olderPictureNeverReplacesNewer();
    void windowGoneBeforeThePictureIsReady();

private:
    std::string longLog_;
};

void TestTrackWorker::initTestCase() {
    longLog_ = syntheticLog(static_cast<int>(TrackWindow::backgroundLines) + 20'000);
}

void TestTrackWorker::longLogArrivesThroughTheEventLoop() {
    TrackWindow window;
    window.show();
    window.showLog(QStringLiteral("long.igc"), LineBuffer(longLog_), 0.0f);
    // Nothing is drawn before the event loop runs again: the window went on at once.
    QVERIFY(window.drawing());
    QVERIFY(window.view()->picture() == nullptr);
    QTRY_VERIFY(!window.drawing());
    const LogTrack expected = readLogTrack(LineBuffer(longLog_), 0.0f);
    const PreparedPicture* picture = window.view()->picture();
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->climbCount, expected.count(PassMode::Climb));
    QCOMPARE(picture->glideCount, expected.count(PassMode::Glide));
    QVERIFY(picture->climbCount > 100);
    // The figures come with the picture from the worker.
    QVERIFY(
        std::any_of(picture->figures.begin(), picture->figures.end(), [](const std::string& line) {
            return line.starts_with("Steigen bei dZ 0 m: ");
        }));

    // A new dZ for the same log: the old picture stays until the new one is there.
    window.setDz(5.0f);
    QVERIFY(window.drawing());
    QCOMPARE(window.view()->picture(), picture);
    QTRY_VERIFY(!window.drawing());
    QCOMPARE(window.view()->picture()->dZ, 5.0f);
    const std::vector<std::string>& figures = window.view()->picture()->figures;
    QVERIFY(std::any_of(figures.begin(), figures.end(), [](const std::string& line) {
        return line.starts_with("Steigen bei dZ 5 m: ");
    }));
}

void TestTrackWorker::olderPictureNeverReplacesNewer() {
    TrackWindow window;
    window.show();
    // The long log's picture is still being made when a short log is drawn at once.
    window.showLog(QStringLiteral("long.igc"), LineBuffer(longLog_), 0.0f);
    const std::string shortLog = syntheticLog(500);
    window.showLog(QStringLiteral("short.igc"), LineBuffer(shortLog), 0.0f);
    QVERIFY(!window.drawing());
    const PreparedPicture* shortPicture = window.view()->picture();
    QVERIFY(shortPicture != nullptr);
    QCOMPARE(shortPicture->fixCount, std::size_t{500});
    finishWorker(window);
    QCOMPARE(window.view()->picture(), shortPicture);

    // Nor does it come back after the window let go of its log.
    window.showLog(QStringLiteral("long.igc"), LineBuffer(longLog_), 0.0f);
    window.clear();
    finishWorker(window);
    QVERIFY(window.view()->picture() == nullptr);
    QVERIFY(!window.drawing());
}

void TestTrackWorker::windowGoneBeforeThePictureIsReady() {
    auto window = std::make_unique<TrackWindow>();
    window->show();
    window->showLog(QStringLiteral("long.igc"), LineBuffer(longLog_), 0.0f);
    QVERIFY(window->drawing());
    window.reset(); // waits for the worker, whose picture has nowhere to go
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestTrackWorker)
#include "tst_track_worker.moc"
