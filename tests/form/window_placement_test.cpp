// The track picture's window beside the main window, inside the screen's free area.
#include "form/window_placement.h"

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
        PlacementCase{"noRoomAtAll", {0, 0, 1800, 700}, {1620, 0, 300, 620}},
        PlacementCase{"mainWindowPartlyOffScreen", {1500, -50, 800, 600}, {780, 0, 720, 620}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Placement, ScreenLowerThanTheWantedHeight) {
    const ScreenRect placed = placeBeside({0, 0, 400, 300}, {0, 0, 1280, 500}, 720, 620, 300);
    EXPECT_EQ(placed, (ScreenRect{400, 0, 720, 500}));
}

} // namespace
} // namespace flugweg
