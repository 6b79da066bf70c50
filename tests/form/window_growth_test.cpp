// The main window's panel enlarged: the file list and the preview take the room, the rest keeps
// its place relative to its corner.
#include "form/window_growth.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace flugweg {
namespace {

constexpr int panelWidth = 777;
constexpr int panelHeight = 428;

struct Laid {
    const char* role;
    ScreenRect place;
    Growth growth;
};

// The panel's controls as the window lays them out.
const std::vector<Laid> layout = {
    {"sourceHeading", {0, 2, 178, 16}, Growth::Fixed},
    {"targetHeading", {446, 2, 225, 16}, Growth::Right},
    {"refreshButton", {0, 24, 65, 37}, Growth::Fixed},
    {"searchMaskLabel", {164, 24, 56, 13}, Growth::Fixed},
    {"searchMaskField", {164, 40, 76, 21}, Growth::Fixed},
    {"searchButton", {250, 40, 55, 21}, Growth::Fixed},
    {"selectAllButton", {314, 40, 55, 21}, Growth::Fixed},
    {"targetDriveBox", {446, 40, 132, 19}, Growth::Right},
    {"folderTree", {0, 64, 161, 185}, Growth::TallBeside},
    {"fileList", {164, 64, 205, 185}, Growth::FileList},
    {"convertButton", {371, 64, 73, 41}, Growth::Right},
    {"dminLabel", {375, 169, 62, 13}, Growth::Right},
    {"dminField", {376, 184, 44, 21}, Growth::Right},
    {"dminSpin", {424, 184, 20, 25}, Growth::Right},
    {"dzLabel", {375, 209, 28, 13}, Growth::Right},
    {"dzField", {376, 224, 44, 21}, Growth::Right},
    {"dzSpin", {424, 224, 20, 25}, Growth::Right},
    {"targetFolderList", {446, 64, 329, 185}, Growth::TallRight},
    {"sourceFolderCaption", {0, 250, 369, 21}, Growth::Below},
    {"targetFolderCaption", {446, 250, 329, 21}, Growth::BelowRight},
    {"previewList", {0, 288, 777, 113}, Growth::Preview},
};

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

ScreenRect grown(const Laid& control, int width, int height) {
    return grownPlace(control.place, control.growth, panelWidth, panelHeight, width, height);
}

const Laid& named(const char* role) {
    for (const Laid& control : layout) {
        if (std::string_view(control.role) == role) {
            return control;
        }
    }
    throw std::logic_error(role);
}

TEST(WindowGrowth, AtItsSizeOrSmallerEverythingStaysWhereLaidOut) {
    for (const auto& [width, height] : {std::pair{panelWidth, panelHeight}, {500, 300}, {0, 0}}) {
        for (const Laid& control : layout) {
            EXPECT_EQ(grown(control, width, height), control.place) << control.role;
        }
    }
}

TEST(WindowGrowth, ListAndPreviewTakeTheRoomNothingOverlapsOrLeavesThePanel) {
    const std::pair<int, int> sizes[] = {
        {1272, 873}, {panelWidth + 1, panelHeight + 1}, {2000, panelHeight}, {panelWidth, 1000}};
    for (const auto& [width, height] : sizes) {
        const ScreenRect list = grown(named("fileList"), width, height);
        const ScreenRect preview = grown(named("previewList"), width, height);
        EXPECT_EQ(list.width - 205 + preview.width - 777, 2 * (width - panelWidth));
        EXPECT_EQ(list.height - 185 + preview.height - 113, height - panelHeight);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const ScreenRect a = grown(layout[i], width, height);
            EXPECT_LE(a.right(), width) << layout[i].role;
            EXPECT_LE(a.bottom(), height) << layout[i].role;
            for (std::size_t j = i + 1; j < layout.size(); ++j) {
                EXPECT_FALSE(overlap(a, grown(layout[j], width, height)))
                    << layout[i].role << " over " << layout[j].role << " at " << width << 'x'
                    << height;
            }
        }
        // Right of the list stays beside it, below it right under it; the right edge and the
        // bottom keep their margins.
        EXPECT_EQ(grown(named("convertButton"), width, height).left, list.right() + 2);
        EXPECT_EQ(grown(named("sourceFolderCaption"), width, height).top, list.bottom() + 1);
        EXPECT_EQ(grown(named("targetFolderList"), width, height).right(), width - 2);
        EXPECT_EQ(grown(named("targetFolderList"), width, height).bottom(), list.bottom());
        EXPECT_EQ(grown(named("folderTree"), width, height).bottom(), list.bottom());
        EXPECT_EQ(preview.bottom(), height - 27);
        EXPECT_EQ(preview.right(), width);
    }
}

} // namespace
} // namespace flugweg
