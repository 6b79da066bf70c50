// The window's search: "Suchen" clicked in the window (MainWindow, offscreen) on a folder, its
// handler run to the end: animation, search, filling the file list while the window keeps
// painting, the count. Timed by hyperfine beside `find` (bench/window_search_benchmark.sh).
//   window_search_benchmark FOLDER [MASK]
// Prints how many files it listed and, on standard error, the time of the handler alone.
#include "window/dialogs.h"
#include "window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Answers every dialog at once; the count is read from the list.
class SilentDialogs final : public flugweg::FormDialogs {
public:
    std::optional<std::string> askTemplateFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> askOverlayFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> askMapFile(flugweg::MapFormat, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    void showError(const std::string&) override {}
    void showInformation(const std::string& text) override {
        message = QString::fromStdString(text);
    }
    void showProblem(const std::string&) override {}
    bool askQuestion(const std::string&) override { return false; }
    QString message;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [MASK]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    flugweg::MainWindow form(&dialogs);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    // The source folder as the tree would show it, the mask as typed.
    form.findChild<QLabel*>(QStringLiteral("sourceFolderCaption"))
        ->setText(flugweg::fromPlatformPath(argv[1]));
    form.findChild<QLineEdit*>(QStringLiteral("searchMaskField"))
        ->setText(QString::fromLocal8Bit(argc > 2 ? argv[2] : "*.igc"));
    auto* files = form.findChild<QListWidget*>(QStringLiteral("fileList"));

    QElapsedTimer clock;
    clock.start();
    const std::clock_t processorStart = std::clock();
    form.findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double processorMs =
        1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;

    std::printf("%d\n", files->count());
    // On a busy machine the processor time tells more than the time on the clock.
    std::fprintf(stderr, "Suchen: %.1f ms (%.1f ms of processor time), %s\n", ms, processorMs,
                 qPrintable(dialogs.message));
    return dialogs.message.startsWith(QString::number(files->count()) + u' ') ? 0 : 1;
}
