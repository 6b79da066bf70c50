// The Windows program's track view, painted with GDI into a bitmap: the records of a real log
// in their pass colours, glides under climbs, with the legend; and its track window.
#include "flight/log_track.h"
#include "picture/figure_layout.h"
#include "picture/picture_style.h"
#include "picture/picture_worker.h"
#include "picture/prepared_picture.h"
#include "picture/window_picture.h"
#include "platform/file_io.h"
#include "platform/wide_text.h"
#include "support/corpus.h"
#include "support/igc_text.h"
#include "win32/gdi_pixels.h"
#include "win32/track_view.h"
#include "win32/track_window.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace flugweg::win32 {
namespace {

constexpr int width = 720;
constexpr int height = 620;

std::uint32_t rgbOf(Rgb colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 |
           static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

// A view painted into a 32-bit bitmap, its pixels as 0xRRGGBB.
class Canvas {
public:
    explicit Canvas(int canvasWidth = width, int canvasHeight = height)
        : width_(canvasWidth), height_(canvasHeight) {
        std::uint32_t* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = dibSection(width_, height_, bits);
        bits_ = bits;
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    void paint(TrackView& view) {
        view.paint(dc_, width_, height_);
        GdiFlush();
    }
    std::uint32_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0xFFFFFFFF
                                                             : bits_[y * width_ + x] & 0xFFFFFF;
    }
    int count(std::uint32_t rgb) const { return countIn(rgb, 0, 0, width_, height_); }
    // Pixels of one colour in a part of the canvas.
    int countIn(std::uint32_t rgb, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                n += at(x, y) == rgb ? 1 : 0;
            }
        }
        return n;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
};

// The first corpus log with task points and both kinds of segment at dZ 0.
std::optional<std::filesystem::path> logWithTask() {
    for (const auto& path : testing::corpusLogs()) {
        const LineBuffer lines = platform::readLogLines(path.string()).value_or({});
        const LogTrack picture = readLogTrack(lines, 0);
        if (!picture.taskMarks.empty() && picture.count(PassMode::Climb) > 10 &&
            picture.count(PassMode::Glide) > 10) {
            return path;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const PreparedPicture> prepared(const std::filesystem::path& path, float dZ) {
    const LineBuffer lines = platform::readLogLines(path.string()).value_or({});
    return std::make_shared<const PreparedPicture>(preparePicture(readLogTrack(lines, dZ)));
}

// The share of a pass's drawn vertices (in window pixels) that show one of `colours`.
double shareShowing(const Canvas& canvas, const PictureLayout& layout, int top, PassMode pass,
                    std::initializer_list<std::uint32_t> colours) {
    int total = 0;
    int shown = 0;
    for (const std::vector<DrawnLine>* lines : {&layout.mapLines, &layout.barogramLines}) {
        for (const DrawnLine& line : *lines) {
            if (line.pass != pass) {
                continue;
            }
            for (const PlanePoint& p : line.points) {
                const std::uint32_t pixel = canvas.at(static_cast<int>(std::floor(p.x)),
                                                      static_cast<int>(std::floor(p.y)) + top);
                ++total;
                for (const std::uint32_t colour : colours) {
                    if (pixel == colour) {
                        ++shown;
                        break;
                    }
                }
            }
        }
    }
    return total == 0 ? 0 : static_cast<double>(shown) / total;
}

TEST(Win32TrackView, PaintsClimbsOverGlidesWithTaskMarksAndLegend) {
    const auto path = logWithTask();
    if (!path) {
        GTEST_SKIP() << "no corpus log with a task";
    }
    TrackView view;
    view.setPicture(prepared(*path, 0));
    Canvas canvas;
    canvas.paint(view);
    const PictureLayout& layout = view.layout(width, height);
    ASSERT_FALSE(layout.mapLines.empty());
    const int top = static_cast<int>(view.legend(width, height).height);
    EXPECT_EQ(top, LegendLayout::rowHeight); // the whole legend in one line at this width

    const std::uint32_t climb = rgbOf(climbColour);
    const std::uint32_t glide = rgbOf(glideColour);
    // Climbs are drawn last: their vertices show orange wherever no mark or text covers them.
    EXPECT_GT(shareShowing(canvas, layout, top, PassMode::Climb, {climb}), 0.9);
    // Glides show blue, or orange where a climb crosses them.
    EXPECT_GT(shareShowing(canvas, layout, top, PassMode::Glide, {glide, climb}), 0.9);
    // At dZ 0 many glides are a single step between two climbs and lie under them, so only a
    // good part of their vertices, not most, stay blue.
    EXPECT_GT(shareShowing(canvas, layout, top, PassMode::Glide, {glide}), 0.2);

    // Every task mark is a black ring round a white middle.
    ASSERT_FALSE(layout.taskMarks.empty());
    for (const DrawnTaskMark& mark : layout.taskMarks) {
        const int x = static_cast<int>(std::floor(mark.at.x));
        const int y = static_cast<int>(std::floor(mark.at.y)) + top;
        EXPECT_EQ(canvas.at(x + static_cast<int>(taskMarkRadius), y), rgbOf(taskColour));
    }
    // The legend's swatches, before their texts.
    EXPECT_EQ(canvas.at(12, top / 2), climb);
    EXPECT_GT(canvas.count(rgbOf(gridColour)), 100); // the barogram's grid
    EXPECT_GT(canvas.count(rgbOf(textColour)), 100); // labels and legend texts
}

TEST(Win32TrackView, LargerStepLeavesFewerClimbs) {
    const auto path = logWithTask();
    if (!path) {
        GTEST_SKIP() << "no corpus log with a task";
    }
    int climbPixels[2] = {};
    const float steps[2] = {0, 20};
    for (int i = 0; i < 2; ++i) {
        TrackView view;
        view.setPicture(prepared(*path, steps[i]));
        Canvas canvas;
        canvas.paint(view);
        climbPixels[i] = canvas.count(rgbOf(climbColour));
    }
    EXPECT_GT(climbPixels[0], climbPixels[1]);
}

TEST(Win32TrackView, EmptyLogShowsOnlyItsNote) {
    const LineBuffer lines(std::string("AXXX\r\nHFDTE010101\r\n"));
    TrackView view;
    view.setPicture(
        std::make_shared<const PreparedPicture>(preparePicture(readLogTrack(lines, 0))));
    Canvas canvas;
    canvas.paint(view);
    // Below the legend only the note: no line, no mark.
    int marked = 0;
    int text = 0;
    for (int y = static_cast<int>(view.legend(width, height).height); y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = canvas.at(x, y);
            marked += pixel == rgbOf(glideColour) || pixel == rgbOf(climbColour) ? 1 : 0;
            text += pixel == rgbOf(textColour) ? 1 : 0;
        }
    }
    EXPECT_EQ(marked, 0);
    EXPECT_GT(text, 50);
}

TEST(Win32TrackView, NoPictureIsWhite) {
    TrackView view;
    Canvas canvas;
    canvas.paint(view);
    EXPECT_EQ(canvas.count(0xFFFFFF), width * height);
}

// In the client area of a window of the default size every figure is shown whole below a map
// still large, in the text's colour; the ground before takeoff and after landing is grey on the
// map and shaded on the barogram, and both are marked across it.
TEST(Win32TrackView, ShowsTheGroundAndTheFiguresAtTheWindowsDefaultSize) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int clientWidth = TrackWindow::defaultWidth - (frame.right - frame.left);
    const int clientHeight = TrackWindow::defaultHeight - (frame.bottom - frame.top);
    const auto lines = platform::readLogLines(
        (std::filesystem::path(FLUGWEG_CORPUS_DIR) / "igc-parser-2017-07-15-lev/WJ_77flnsk1.IGC")
            .string());
    ASSERT_TRUE(lines) << lines.error().text;
    TrackView view;
    view.setPicture(std::make_shared<const PreparedPicture>(windowPicture(*lines, 2)));
    Canvas canvas(clientWidth, clientHeight);
    canvas.paint(view);

    ASSERT_TRUE(view.picture()->hasFlight);
    const PictureLayout& layout = view.layout(clientWidth, clientHeight);
    const FigureLayout& figures = view.figures(clientWidth, clientHeight);
    const int top = static_cast<int>(view.legend(clientWidth, clientHeight).height);
    EXPECT_GE(figures.rows.size(), view.picture()->figures.size());
    for (const LayoutText& row : figures.rows) {
        EXPECT_FALSE(row.text.ends_with("\xE2\x80\xA6")) << row.text; // nothing cut with "…"
    }
    EXPECT_GE(layout.mapArea.height, 300);
    const int figuresTop = clientHeight - static_cast<int>(figures.height);
    EXPECT_GT(canvas.countIn(rgbOf(textColour), 0, figuresTop, clientWidth, clientHeight), 500);

    // The ground's vertices show grey, over the records they belong to.
    int groundVertices = 0;
    int grey = 0;
    for (const DrawnLine& line : layout.groundLines) {
        for (const PlanePoint& p : line.points) {
            ++groundVertices;
            grey += canvas.at(static_cast<int>(std::floor(p.x)),
                              static_cast<int>(std::floor(p.y)) + top) == rgbOf(groundColour)
                        ? 1
                        : 0;
        }
    }
    EXPECT_GT(groundVertices, 0);
    EXPECT_GT(grey, groundVertices * 8 / 10) << groundVertices;
    ASSERT_EQ(layout.groundSpans.size(), 2u);
    for (const PixelRect& span : layout.groundSpans) {
        const int left = static_cast<int>(span.left) + 1;
        const int right = static_cast<int>(span.left + span.width) - 1;
        const int spanTop = static_cast<int>(span.top) + top + 1;
        const int bottom = static_cast<int>(span.top + span.height) + top - 1;
        EXPECT_GT(canvas.countIn(rgbOf(groundShade), left, spanTop, right, bottom),
                  (right - left) * (bottom - spanTop) / 3);
    }
    ASSERT_EQ(layout.flightMarks.size(), 2u);
    const LayoutRule& takeoff = layout.flightMarks.front();
    const int x = static_cast<int>(std::floor(takeoff.from.x));
    const int from = static_cast<int>(takeoff.from.y) + top;
    const int to = static_cast<int>(takeoff.to.y) + top;
    EXPECT_GT(canvas.countIn(rgbOf(textColour), x, from, x + 1, to), (to - from) / 4);
}

// Needs a display (Wine on X); skipped where no window can be made.
TEST(Win32TrackWindow, ShowsTheLogInItsTitleAndFollowsDz) {
    const auto path = logWithTask();
    if (!path) {
        GTEST_SKIP() << "no corpus log with a task";
    }
    std::unique_ptr<TrackWindow> window;
    try {
        window = std::make_unique<TrackWindow>(nullptr);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no display";
    }
    platform::Result<LineBuffer> read = platform::readLogLines(path->string());
    ASSERT_TRUE(read) << read.error().text;
    const auto lines = std::make_shared<const LineBuffer>(std::move(*read));
    window->showLog(platform::toUtf8(path->filename().wstring()), lines, 5);
    wchar_t title[512] = {};
    GetWindowTextW(window->handle(), title, 512);
    EXPECT_EQ(std::wstring(title), L"Flugweg \u2013 " + path->filename().wstring());
    ASSERT_NE(window->view().picture(), nullptr);
    EXPECT_EQ(window->view().picture()->dZ, 5.0F);
    window->setDz(10);
    EXPECT_EQ(window->view().picture()->dZ, 10.0F);

    // A log that cannot be read: its reason where the picture was.
    window->showText("fehlt.igc", "Datei nicht gefunden");
    EXPECT_EQ(window->view().picture(), nullptr);

    // FLUGWEG_HOLD_TRACK_WINDOW=MS keeps the window on the screen that long, to look at it.
    wchar_t hold[16] = {};
    if (GetEnvironmentVariableW(L"FLUGWEG_HOLD_TRACK_WINDOW", hold, 16) > 0) {
        window->showLog(platform::toUtf8(path->filename().wstring()), lines, 0);
        const DWORD until = GetTickCount() + static_cast<DWORD>(_wtoi(hold));
        MSG message;
        while (GetTickCount() < until) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
            Sleep(20);
        }
    }
}

// Runs the window's messages until `done` holds; false when a minute passed first.
template <typename Done> bool runMessagesUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    MSG message;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

TEST(Win32TrackWindow, LongLogIsPicturedBesideTheWindow) {
    std::unique_ptr<TrackWindow> window;
    try {
        window = std::make_unique<TrackWindow>(nullptr);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no display";
    }
    std::string text = "AXXX\r\nHFDTE150701\r\n";
    const int fixes = static_cast<int>(PictureWorker::backgroundLines) + 20'000;
    for (int i = 0; i < fixes; ++i) {
        text += testing::fixLine(i, 1000 + (i / 40 % 2 == 0 ? i % 40 : 40 - i % 40) * 3);
        text += "\r\n";
    }
    const auto lines = std::make_shared<const LineBuffer>(std::move(text));
    window->showLog("long.igc", lines, 0);
    // The window went on at once; the picture arrives through its messages.
    EXPECT_TRUE(window->drawing());
    EXPECT_EQ(window->picture(), nullptr);
    ASSERT_TRUE(runMessagesUntil([&] { return window->picture() != nullptr; }));
    EXPECT_FALSE(window->drawing());
    // The same picture as the window's own thread makes, bit for bit: the worker's thread
    // (started at 53 bits by Windows) reads the log in extended precision too.
    const PictureHandle expected = makePreparedPicture(*lines, 0);
    const PreparedPicture& made = *window->picture();
    EXPECT_EQ(made.fixCount, static_cast<std::size_t>(fixes));
    EXPECT_EQ(made.climbCount, expected->climbCount);
    ASSERT_EQ(made.mapLines.size(), expected->mapLines.size());
    for (std::size_t i = 0; i < made.mapLines.size(); ++i) {
        ASSERT_EQ(made.mapLines[i].points, expected->mapLines[i].points) << i;
    }

    // Another dZ: the picture before stays until the new one is there.
    const PreparedPicture* before = window->picture();
    window->setDz(5);
    EXPECT_EQ(window->picture(), before);
    ASSERT_TRUE(runMessagesUntil([&] { return window->picture()->dZ == 5.0F; }));
}

} // namespace
} // namespace flugweg::win32
