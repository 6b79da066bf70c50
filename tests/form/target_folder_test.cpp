// The target folder chooser's rows, which both front ends show.
#include "form/target_folder.h"
#include "platform/current_folder.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"
#include "recording_view.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace flugweg {
namespace {

// A root keeps its separator because it means something else without it: "/" would become empty,
// and "C:" is the drive's current folder on Windows.
TEST(TargetFolder, NormalFolderDropsTrailingSeparatorsButKeepsARoots) {
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},       {"/tmp/", "/tmp"}, {"/tmp//", "/tmp"},
        {"/tmp", "/tmp"}, {"C:\\", "C:\\"},  {"C:\\Fl\xC3\xBCge\\", "C:\\Fl\xC3\xBCge"},
        {"", ""},
    };
    for (const auto& [given, normal] : cases) {
#ifndef _WIN32
        if (std::string_view(given).find('\\') != std::string_view::npos) {
            continue; // a backslash separates only on Windows
        }
#endif
        EXPECT_EQ(normalFolder(given), normal) << given;
    }
}

TEST(TargetFolder, AncestorsFromTheRootThenTheVisibleSubfoldersOneLevelBelow) {
    testing::TempFolder temp;
    const std::filesystem::path folder = temp.path() / "Ziel";
    // "b" is created before "a", so the name order expected below cannot come from the order of
    // creation. Creating "Ziel/b" also creates "Ziel" itself.
    for (const char* sub : {"Ziel/b", "Ziel/a", "Ziel/.versteckt", "Ziel/a/tiefer"}) {
        std::filesystem::create_directories(temp.path() / sub);
    }
    testing::writeFile(folder / "datei.ovl", "x");

    const auto entries = targetFolderEntries(normalFolder(folder.string()));
    ASSERT_GE(entries.size(), 4u);
    // The open rows: the root whole, then each ancestor by its name, one level deeper each.
    std::size_t open = 0;
    // Leaves `open` as the number of open rows, which is also the level and the index of the first
    // subfolder. For /tmp/x/Ziel the open rows are "/", "tmp", "x" and "Ziel" at levels 0 to 3, so
    // `open` is 4, "a" and "b" are rows 4 and 5, and the current row is 3.
    while (open < entries.size() && entries[open].open) {
        EXPECT_EQ(entries[open].level, static_cast<int>(open));
        ++open;
    }
    // The checks below index `open - 2`, which would wrap around with fewer than two open rows.
    ASSERT_GE(open, 2u);
    EXPECT_EQ(entries.front().text, entries.front().path);
    // Only a root is its own parent, so this shows that the rows begin at the very top.
    EXPECT_EQ(platform::parentFolder(entries.front().path), entries.front().path);
    EXPECT_EQ(entries[open - 1].path, folder.string());
    EXPECT_EQ(entries[open - 1].text, "Ziel");
    EXPECT_EQ(entries[open - 2].path, normalFolder(temp.path().string()));

    // Then the subfolders, without files, hidden folders or grandchildren, in name order.
    ASSERT_EQ(entries.size(), open + 2);
    for (std::size_t i = open; i < entries.size(); ++i) {
        EXPECT_FALSE(entries[i].open);
        EXPECT_EQ(entries[i].level, static_cast<int>(open));
    }
    EXPECT_EQ(entries[open].text, "a");
    EXPECT_EQ(entries[open].path, (folder / "a").string());
    EXPECT_EQ(entries[open + 1].text, "b");
    // The current row is the folder itself.
    EXPECT_EQ(currentTargetFolderRow(entries), open - 1);
}

TEST(TargetFolder, TheCurrentRowIsTheLastOpenOne) {
    // All rows share the same path, text and level, so that only the open flags can decide the
    // result.
    const auto rows = [](std::initializer_list<bool> open) {
        std::vector<TargetFolderEntry> entries;
        for (bool o : open) {
            entries.push_back({"p", "t", 0, o});
        }
        return entries;
    };
    // Without rows the answer is still 0, so a caller must not take it as proof that a row exists.
    EXPECT_EQ(currentTargetFolderRow(rows({})), 0U);
    EXPECT_EQ(currentTargetFolderRow(rows({true})), 0U);
    EXPECT_EQ(currentTargetFolderRow(rows({true, true, false, false})), 1U);
    EXPECT_EQ(currentTargetFolderRow(rows({true, true, true})), 2U);
}

// The chooser works on the current folder of the whole process, so the test sets it first and
// moves it out of the temporary folder at the end.
TEST(TargetFolderChooser, OwnsTheCurrentFolderAndShowsItsRows) {
    testing::TempFolder temp;
    std::filesystem::create_directories(temp.path() / "Ziel" / "a");
    const std::string start = normalFolder(temp.path().string());
    const std::string target = (temp.path() / "Ziel").string();
    // Has to come before `start()`, which takes the process's current folder as the target folder.
    ASSERT_TRUE(platform::setCurrentFolder(start));
    testing::RecordingView view;
    TargetFolderChooser chooser(view);

    chooser.start();
    EXPECT_EQ(view.targetFolder, start);
    EXPECT_EQ(view.targetRows.at(view.currentTargetRow).path, start);

    // Opening a row enters its folder; the rows follow, with the folder itself current.
    const auto row = std::find_if(view.targetRows.begin(), view.targetRows.end(),
                                  [](const TargetFolderEntry& e) { return e.text == "Ziel"; });
    // Checked before the position is used: the end iterator would give an index one past the last
    // row.
    ASSERT_NE(row, view.targetRows.end());
    // The index is worked out before the call, because opening the row refills `targetRows` and
    // leaves `row` invalid.
    chooser.rowOpened(static_cast<std::size_t>(row - view.targetRows.begin()));
    EXPECT_EQ(chooser.folder(), target);
    EXPECT_EQ(view.targetFolder, target);
    // If the current folder cannot be read, the empty string makes the comparison fail instead of
    // throwing.
    EXPECT_EQ(normalFolder(platform::currentFolder().value_or("")), target);
    EXPECT_EQ(view.targetRows.at(view.currentTargetRow).path, target);
    EXPECT_EQ(view.targetRows.back().text, "a");
    EXPECT_EQ(view.beeps, 0);

    // A folder that cannot be entered changes nothing; opened as a row, it beeps.
    EXPECT_FALSE(chooser.moveTo(target + "/fehlt"));
    EXPECT_FALSE(chooser.moveTo(""));
    // The folder goes from the disk while its row, the last one, is still shown, so opening that
    // row fails.
    std::filesystem::remove(temp.path() / "Ziel" / "a");
    chooser.rowOpened(view.targetRows.size() - 1);
    chooser.rowOpened(view.targetRows.size()); // no such row
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(view.targetFolder, target);
    EXPECT_EQ(normalFolder(platform::currentFolder().value_or("")), target);
    // Leaves the folder before `temp` is destroyed, since Windows does not remove a folder that is
    // a process's current one.
    ASSERT_TRUE(platform::setCurrentFolder(std::filesystem::temp_directory_path().string()));
}

} // namespace
} // namespace flugweg
