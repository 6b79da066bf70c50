// The main window's table: one row per role, tab stops counted without gaps, every control
// inside its parent, and the window's client area the splitter's and the panel's together.
#include "form/main_window_layout.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace flugweg {
namespace {

TEST(MainWindowLayout, OneRowPerRoleWithItsOwnName) {
    std::set<ControlRole> roles;
    std::set<std::string> names;
    for (const ControlLayout& row : main_window::controls()) {
        EXPECT_TRUE(roles.insert(row.role).second) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(&main_window::control(row.role), &row) << row.name;
    }
    EXPECT_EQ(static_cast<int>(roles.size()), controlRoleCount);
}

TEST(MainWindowLayout, TabStopsCountedFromOneWithoutGapsOnTheirKinds) {
    const std::vector<ControlRole> stops = main_window::tabStops();
    ASSERT_FALSE(stops.empty());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const ControlLayout& row = main_window::control(stops[i]);
        EXPECT_EQ(row.tabOrder, static_cast<int>(i) + 1) << row.name;
        // Labels, tool buttons, panels, spin buttons and the animation take no focus by Tab.
        for (const ControlKind noStop :
             {ControlKind::label, ControlKind::toolButton, ControlKind::panel,
              ControlKind::captionPanel, ControlKind::spin, ControlKind::animation,
              ControlKind::splitter, ControlKind::lineList}) {
            EXPECT_NE(row.kind, noStop) << row.name;
        }
    }
    EXPECT_EQ(main_window::control(stops.front()).role, ControlRole::folderTree);
}

TEST(MainWindowLayout, ControlsInsideTheirParentSplitterAndPanelFillTheWindow) {
    const ScreenRect panel = main_window::panelPlace();
    const ScreenRect& splitter = main_window::control(ControlRole::splitter).place;
    EXPECT_EQ(splitter.left, 0);
    EXPECT_EQ(panel.left, splitter.right());
    EXPECT_EQ(panel.right(), main_window::clientWidth);
    EXPECT_EQ(panel.height, main_window::clientHeight);
    EXPECT_EQ(splitter.height, main_window::clientHeight);
    // The frame adds to the client area, never takes from it.
    EXPECT_GT(main_window::outerPlace.width, main_window::clientWidth);
    EXPECT_GT(main_window::outerPlace.height, main_window::clientHeight);
    for (const ControlLayout& row : main_window::controls()) {
        const int width =
            row.parent == ControlParent::panel ? panel.width : main_window::clientWidth;
        EXPECT_GE(row.place.left, 0) << row.name;
        EXPECT_GE(row.place.top, 0) << row.name;
        EXPECT_LE(row.place.right(), width) << row.name;
        EXPECT_LE(row.place.bottom(), main_window::clientHeight) << row.name;
        EXPECT_GT(row.place.width, 0) << row.name;
        EXPECT_GT(row.place.height, 0) << row.name;
    }
}

} // namespace
} // namespace flugweg
