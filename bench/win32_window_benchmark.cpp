// flugweg.exe's window with a long log, as a pilot meets it (see wmain): clicks on its entry in
// fileList, each timed to the first paint of the preview with the log's lines, a double-click for
// the track picture, timed to the picture with the longest time the window did not answer, and
// the memory the program holds after each step. Runs under Wine on a display
// (bench/win32_window_benchmark.sh).
//   win32_window_benchmark LONG_LOG SMALL_LOG
#include "platform/wide_text.h"
#include "win32/main_window.h"
#include "win32/track_window.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <psapi.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using flugweg::win32::MainWindow;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first paint of the preview list with a number of lines other than `linesBefore`, noted
// by a subclass of it (the window may go on with a picture before it answers again).
LRESULT linesBefore = -1;
std::optional<Clock::time_point> newLinesPainted;

LRESULT CALLBACK notePaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_PAINT && !newLinesPainted &&
        SendMessageW(window, LB_GETCOUNT, 0, 0) != linesBefore) {
        newLinesPainted = Clock::now();
    }
    return result;
}

// Runs the window's messages until `done` holds or `limit` passes; the longest single message
// is the longest time the window did not answer.
template <typename Done> double runUntil(Done done, double limitMs, double* longestMs = nullptr) {
    const Clock::time_point start = Clock::now();
    while (!done() && millisecondsSince(start) < limitMs) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        const Clock::time_point handled = Clock::now();
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (longestMs != nullptr) {
            *longestMs = std::max(*longestMs, millisecondsSince(handled));
        }
    }
    return millisecondsSince(start);
}

void settle(double ms) {
    runUntil([] { return false; }, ms);
}

// The pages of the program in memory.
void printMemory(const char* when) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    std::printf("  memory %-34s working set %6.1f MB\n", when,
                static_cast<double>(counters.WorkingSetSize) / 1e6);
}

LPARAM rowCentre(HWND list, int row) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

void click(HWND list, int row) {
    const LPARAM at = rowCentre(list, row);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
}

void doubleClick(HWND list, int row) {
    const LPARAM at = rowCentre(list, row);
    click(list, row);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
}

// Clicks `row` and waits for the preview to paint the lines of another log (the two logs have
// different numbers of lines); the milliseconds to that paint.
double clickToPreview(MainWindow& form, int row) {
    linesBefore = SendMessageW(form.previewList, LB_GETCOUNT, 0, 0);
    newLinesPainted.reset();
    const Clock::time_point start = Clock::now();
    click(form.fileList, row);
    runUntil([] { return newLinesPainted.has_value(); }, 60000);
    return std::chrono::duration<double, std::milli>(newLinesPainted.value_or(Clock::now()) - start)
        .count();
}

bool pictureShown(const MainWindow& form) {
    const flugweg::win32::TrackWindow* track = form.trackWindow();
    return track != nullptr && !track->drawing() && track->picture() != nullptr;
}

// Clicks the five rows from `first` on in turn (0 the long log, 1 the small one); with the track
// window open, each click is timed to its picture as well.
void fiveClicks(MainWindow& form, int first) {
    for (int click = 0; click < 5; ++click) {
        const int row = (first + click) % 2;
        std::printf("  click on the %s log: preview after %.1f ms", row == 0 ? "long" : "small",
                    clickToPreview(form, row));
        if (form.trackWindow() != nullptr) {
            double longest = 0;
            const double took = runUntil([&] { return pictureShown(form); }, 60000, &longest);
            std::printf(", picture after %.1f ms (the window did not answer for %.1f ms at most)",
                        took, longest);
        }
        std::printf("\n");
        settle(300);
    }
    settle(2000);
}

} // namespace

// The pilot's round over the long log (row 0) and the small one (row 1): the small log first
// (the window at rest), five clicks between them, the long log's track picture, and five clicks
// more with the picture open, ending on the small log, and the picture closed; the memory held
// after each step.
int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: win32_window_benchmark LONG_LOG SMALL_LOG\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                        ICC_ANIMATE_CLASS | ICC_USEREX_CLASSES |
                                                        ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    auto form = std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
    form->show(SW_SHOWNORMAL);
    SetWindowSubclass(form->previewList, &notePaints, 1, 0);
    const std::string longLog = flugweg::platform::toUtf8(argv[1]);
    const std::string smallLog = flugweg::platform::toUtf8(argv[2]);
    form->form().files().append({longLog, smallLog});
    settle(500);

    std::printf("%s, %s:\n", longLog.c_str(), smallLog.c_str());
    std::printf("  click on the small log: preview after %.1f ms\n", clickToPreview(*form, 1));
    settle(2000);
    printMemory("at rest (small log shown)");
    fiveClicks(*form, 0);
    printMemory("after five clicks (long log shown)");

    double longest = 0;
    doubleClick(form->fileList, 0);
    const double pictured = runUntil([&] { return pictureShown(*form); }, 60000, &longest);
    std::printf("  double-click on the long log: picture after %.1f ms (the window did not answer "
                "for %.1f ms at most)\n",
                pictured, longest);
    settle(2000);
    printMemory("with the picture");
    fiveClicks(*form, 1);
    printMemory("after five clicks more (small log shown)");
    SendMessageW(form->trackWindow()->handle(), WM_CLOSE, 0, 0);
    settle(2000);
    printMemory("with the picture closed");
    return 0;
}
