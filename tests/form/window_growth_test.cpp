// The main window's panel enlarged: the file list and the preview take the room, the rest keeps
// its place relative to its corner.
#include "form/main_window_layout.h"
#include "form/window_growth.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace flugweg {
namespace {

// Checks where grownPlace puts the panel's controls once the panel differs from its laid out size.
// The rows come from the main window's layout table, filtered to those whose parent is the panel,
// and the tests send them through grown with trial sizes. One test expects no change at or below
// the laid out size. The other compares the enlarged rectangles with one another and with the
// panel's edges.
const int panelWidth = main_window::panelPlace().width;
const int panelHeight = main_window::panelPlace().height;

// The panel's controls as the window lays them out.
std::vector<ControlLayout> panelControls() {
    std::vector<ControlLayout> rows;
    for (const ControlLayout& row : main_window::controls()) {
        if (row.parent == ControlParent::panel) {
            rows.push_back(row);
        }
    }
    return rows;
}
const std::vector<ControlLayout> layout = panelControls();

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    // Strict comparisons, so edges that merely touch do not count: a right() of 100 against a left
    // of 100 gives false, and neighbours may stand flush.
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

ScreenRect grown(const ControlLayout& control, int width, int height) {
    return grownPlace(control.place, control.growth, panelWidth, panelHeight, width, height);
}

const ControlLayout& named(ControlRole role) {
    return main_window::control(role);
}

TEST(WindowGrowth, AtItsSizeOrSmallerEverythingStaysWhereLaidOut) {
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it convert to that type.
    for (const auto& [width, height] : {std::pair{panelWidth, panelHeight}, {500, 300}, {0, 0}}) {
        for (const ControlLayout& control : layout) {
            EXPECT_EQ(grown(control, width, height), control.place) << control.name;
        }
    }
}

TEST(WindowGrowth, ListAndPreviewTakeTheRoomNothingOverlapsOrLeavesThePanel) {
    const std::pair<int, int> sizes[] = {
        {1272, 873}, {panelWidth + 1, panelHeight + 1}, {2000, panelHeight}, {panelWidth, 1000}};
    for (const auto& [width, height] : sizes) {
        const ScreenRect list = grown(named(ControlRole::fileList), width, height);
        const ScreenRect preview = grown(named(ControlRole::previewList), width, height);
        const ScreenRect& listLaidOut = named(ControlRole::fileList).place;
        const ScreenRect& previewLaidOut = named(ControlRole::previewList).place;
        // Both controls gain the full extra width, hence twice the difference, while the extra
        // height is shared between them. One pixel more each way must add 2 to the summed widths
        // but only 1 to the summed heights, so no pixel may be lost in the split.
        EXPECT_EQ(list.width - listLaidOut.width + preview.width - previewLaidOut.width,
                  2 * (width - panelWidth));
        EXPECT_EQ(list.height - listLaidOut.height + preview.height - previewLaidOut.height,
                  height - panelHeight);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const ScreenRect a = grown(layout[i], width, height);
            EXPECT_LE(a.right(), width) << layout[i].name;
            EXPECT_LE(a.bottom(), height) << layout[i].name;
            // Starting at i + 1 tests each pair once and keeps a control from being compared with
            // itself.
            for (std::size_t j = i + 1; j < layout.size(); ++j) {
                EXPECT_FALSE(overlap(a, grown(layout[j], width, height)))
                    << layout[i].name << " over " << layout[j].name << " at " << width << 'x'
                    << height;
            }
        }
        // Right of the list stays beside it, below it right under it; the right edge and the
        // bottom keep their margins.
        EXPECT_EQ(grown(named(ControlRole::convertButton), width, height).left, list.right() + 2);
        EXPECT_EQ(grown(named(ControlRole::sourceFolderCaption), width, height).top,
                  list.bottom() + 1);
        EXPECT_EQ(grown(named(ControlRole::targetFolderList), width, height).right(), width - 2);
        EXPECT_EQ(grown(named(ControlRole::targetFolderList), width, height).bottom(),
                  list.bottom());
        EXPECT_EQ(grown(named(ControlRole::folderTree), width, height).bottom(), list.bottom());
        EXPECT_EQ(preview.bottom(), height - 27);
        EXPECT_EQ(preview.right(), width);
    }
}

} // namespace
} // namespace flugweg
