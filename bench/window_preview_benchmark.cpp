// The preview of one log in the window: from the click on its entry in fileList to the first
// paint of previewList, through the window's own handlers, offscreen. Peak memory by
// /usr/bin/time -v (bench/window_preview_benchmark.sh). With a second, small log: a pilot's
// round of clicks between the two and the long log's track picture (see pilotRound), each
// timed, with the memory held after each step.
//   window_preview_benchmark LOG [SMALL_LOG]
#include "window/application.h"
#include "window/dialogs.h"
#include "window/main_window.h"
#include "window/track/track_view.h"
#include "window/track/track_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Notes the first paint of a widget after it is armed.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock) : clock_(clock) {}
    void arm() { painted_ = -1; }
    qint64 paintedAt() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted_ < 0 && clock_.isValid()) {
            painted_ = clock_.nsecsElapsed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& clock_;
    qint64 painted_ = 0;
};

// The pages the program has in memory now (VmRSS).
void printMemory(const char* when) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            const double kilobytes = line.mid(6).trimmed().split(' ').value(0).toDouble();
            std::printf("  memory %-34s resident %6.1f MB\n", when, kilobytes * 1024 / 1e6);
        }
    }
}

// Runs the window until `done` holds or a minute passes; the longest gap between two ticks of a
// 5 ms timer is the longest time the window did not answer.
template <typename Done> qint64 runUntil(Done done, double* longestMs = nullptr) {
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (longestMs != nullptr) {
            *longestMs = std::max(*longestMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        }
        sinceTick.restart();
    });
    ticks.start(5);
    while (!done() && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return clock.nsecsElapsed();
}

void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// Clicks `row` and waits until the preview shows another log's lines (the two logs have
// different numbers of lines) and has painted; the milliseconds to that paint.
double clickToPreview(QListWidget& files, QAbstractItemView& preview, FirstPaint& firstPaint,
                      int row) {
    const int linesBefore = preview.model()->rowCount();
    firstPaint.arm();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                      files.visualItemRect(files.item(row)).center());
    // A paint before the new lines are there does not count.
    while (preview.model()->rowCount() == linesBefore && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        firstPaint.arm();
    }
    runUntil([&] { return firstPaint.paintedAt() >= 0; });
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The pilot's round over the long log (row 0) and the small one (row 1): the small log first
// (the window at rest), five clicks between them, the long log's track picture, and five clicks
// more with the picture open, ending on the small log, and the picture closed; the memory held
// after each step.
int pilotRound(flugweg::MainWindow& form, QListWidget& files, QAbstractItemView& preview,
               FirstPaint& firstPaint) {
    const auto pictured = [&form] {
        const auto* track = form.findChild<flugweg::TrackWindow*>();
        return track != nullptr && track->isVisible() && !track->drawing() &&
               track->view()->picture() != nullptr;
    };
    const auto clicks = [&](int first) {
        for (int click = 0; click < 5; ++click) {
            const int row = (first + click) % 2;
            const char* which = row == 0 ? "long" : "small";
            std::printf("  click on the %s log: preview after %.1f ms", which,
                        clickToPreview(files, preview, firstPaint, row));
            if (form.findChild<flugweg::TrackWindow*>() != nullptr) {
                double longest = 0;
                const qint64 took = runUntil(pictured, &longest);
                std::printf(", picture after %.1f ms (the window did not answer for %.1f ms at "
                            "most)",
                            static_cast<double>(took) / 1e6, longest);
            }
            std::printf("\n");
            settle(300);
        }
        settle(2000);
    };

    std::printf("  click on the small log: preview after %.1f ms\n",
                clickToPreview(files, preview, firstPaint, 1));
    settle(2000);
    printMemory("at rest (small log shown)");
    clicks(0);
    printMemory("after five clicks (long log shown)");

    double longest = 0;
    QTest::mouseDClick(files.viewport(), Qt::LeftButton, {},
                       files.visualItemRect(files.item(0)).center());
    const qint64 took = runUntil(pictured, &longest);
    if (!pictured()) {
        std::fprintf(stderr, "no picture\n");
        return 1;
    }
    std::printf("  double-click on the long log: picture after %.1f ms (the window did not "
                "answer for %.1f ms at most)\n",
                static_cast<double>(took) / 1e6, longest);
    settle(2000);
    printMemory("with the picture");
    clicks(1);
    printMemory("after five clicks more (small log shown)");
    form.findChild<flugweg::TrackWindow*>()->close();
    settle(2000);
    printMemory("with the picture closed");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s LOG [SMALL_LOG]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    flugweg::prepareApplication();
    flugweg::MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    auto* files = form.findChild<QListWidget*>(QStringLiteral("fileList"));
    auto* preview = form.findChild<QAbstractItemView*>(QStringLiteral("previewList"));
    form.form().files().append({argv[1]});
    QApplication::processEvents();

    QElapsedTimer clock;
    FirstPaint firstPaint(clock);
    preview->viewport()->installEventFilter(&firstPaint);
    if (argc == 3) {
        clock.start();
        form.form().files().append({argv[2]});
        std::printf("%s, %s:\n", argv[1], argv[2]);
        return pilotRound(form, *files, *preview, firstPaint);
    }
    firstPaint.arm();
    clock.start();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(files->item(0)).center());
    const qint64 loaded = clock.nsecsElapsed();
    while (firstPaint.paintedAt() < 0 && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    if (firstPaint.paintedAt() < 0 || preview->model()->rowCount() == 0) {
        std::fprintf(stderr, "no preview\n");
        return 1;
    }
    // The rest of the rows are laid out in steps afterwards; running the window a while
    // longer lets the peak memory count them too.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    std::printf("%d lines: loaded after %.1f ms, first paint after %.1f ms\n",
                preview->model()->rowCount(), static_cast<double>(loaded) / 1e6,
                static_cast<double>(firstPaint.paintedAt()) / 1e6);
    return 0;
}
