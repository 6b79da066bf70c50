// The track picture's window beside the main window, inside the screen's free area.
#include "form/window_placement.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace flugweg {

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << r.left << ',' << r.top << ' ' << r.width << 'x' << r.height;
}

namespace {

struct PlacementCase {
    const char* label;
    ScreenRect mainWindow;
    ScreenRect expected;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// A screen of 1920 x 1080 with a task bar of 40 at the bottom; the picture wants 720 x 620 and
// takes no less than 300 across.
TEST_P(Placement, BesideTheMainWindowInsideTheFreeArea) {
    const ScreenRect work{0, 0, 1920, 1040};
    const ScreenRect placed = placeBeside(GetParam().mainWindow, work, 720, 620, 300);
    EXPECT_EQ(placed, GetParam().expected);
    // Never past the free area, never over the main window unless the screen leaves no choice.
    EXPECT_GE(placed.left, work.left);
    EXPECT_LE(placed.right(), work.right());
    EXPECT_GE(placed.top, work.top);
    EXPECT_LE(placed.bottom(), work.bottom());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"roomOnTheRight", {100, 100, 800, 600}, {900, 100, 720, 620}},
        PlacementCase{"onlyTheLeftHasRoom", {1100, 50, 700, 500}, {380, 50, 720, 620}},
        PlacementCase{"lowWindowMovesUp", {100, 900, 800, 600}, {900, 420, 720, 620}},
        PlacementCase{"narrowedToTheRoomRight", {300, 0, 1100, 700}, {1400, 0, 520, 620}},
        PlacementCase{"narrowedToTheRoomLeft", {600, 0, 1100, 700}, {0, 0, 600, 620}},
        // Neither side has half the wanted width: over the main window's right part.
        PlacementCase{"noRoomAtAll", {0, 0, 1800, 700}, {1200, 0, 720, 620}},
        PlacementCase{"tooLittleRoomLeft", {200, 0, 1700, 700}, {0, 0, 720, 620}},
        PlacementCase{"halfTheWantedWidthIsEnough", {0, 0, 1560, 700}, {1560, 0, 360, 620}},
        PlacementCase{"mainWindowPartlyOffScreen", {1500, -50, 800, 600}, {780, 0, 720, 620}}),
    [](const auto& info) { return std::string(info.param.label); });

// Every screen with every main window, as big as the screen or beyond it, wherever it stands:
// the track window stays on the free area at a useful size, and covers the main window only where
// neither side has room for that size.
TEST(Placement, AlwaysOnTheFreeAreaAtAUsefulSize) {
    const ScreenRect screens[] = {
        {0, 0, 640, 440},      // small, a task bar below
        {0, 0, 1024, 728},     //
        {0, 0, 1280, 1024},    // a virtual display without a window manager
        {0, 30, 1920, 1050},   // a panel at the top
        {1920, 0, 2560, 1400}, // the second of two screens
        {0, 0, 300, 200},      // narrower than the wanted width
    };
    const int sizes[][2] = {{432, 560}, {800, 600}, {1200, 900}, {1275, 1000}, {1900, 1000}};
    const int wantedWidth = 720;
    const int wantedHeight = 780;
    const int minimumWidth = 240;
    for (const ScreenRect& work : screens) {
        for (const auto& size : sizes) {
            for (const int at : {-100, 0, 5, 40, 400, 1500}) {
                const ScreenRect main{work.left + at, work.top + at / 2, size[0], size[1]};
                const ScreenRect placed =
                    placeBeside(main, work, wantedWidth, wantedHeight, minimumWidth);
                SCOPED_TRACE(::testing::Message()
                             << "screen " << work << ", main " << main << ", placed " << placed);
                EXPECT_GE(placed.left, work.left);
                EXPECT_LE(placed.right(), work.right());
                EXPECT_GE(placed.top, work.top);
                EXPECT_LE(placed.bottom(), work.bottom());
                EXPECT_EQ(placed.height, std::min(wantedHeight, work.height));
                EXPECT_GE(placed.width,
                          std::min(usefulWidth(wantedWidth, minimumWidth), work.width));
                const bool overlaps = placed.left < main.right() && main.left < placed.right();
                if (overlaps) { // then there was no room beside for the useful width
                    const int roomRight = work.right() - std::max(main.right(), work.left);
                    const int roomLeft = main.left - work.left;
                    EXPECT_LT(std::max(roomRight, roomLeft),
                              usefulWidth(wantedWidth, minimumWidth));
                    EXPECT_EQ(placed.width, std::min(wantedWidth, work.width));
                }
            }
        }
    }
}

TEST(Placement, ScreenLowerThanTheWantedHeight) {
    const ScreenRect placed = placeBeside({0, 0, 400, 300}, {0, 0, 1280, 500}, 720, 620, 300);
    EXPECT_EQ(placed, (ScreenRect{400, 0, 720, 500}));
}

} // namespace
} // namespace flugweg
