// The preview of one log in the window: from the click on its entry in ListBox1 to the first
// paint of ListBox2, through the window's own handlers, offscreen. Peak memory by
// /usr/bin/time -v (bench/window_preview_benchmark.sh).
//   window_preview_benchmark LOG
#include "window/dialogs.h"
#include "window/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    flugweg::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    auto* files = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    auto* preview = form.findChild<QAbstractItemView*>(QStringLiteral("ListBox2"));
    files->addItem(flugweg::fromPlatformPath(argv[1]));
    QApplication::processEvents();

    QElapsedTimer clock;
    FirstPaint firstPaint(clock);
    preview->viewport()->installEventFilter(&firstPaint);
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
