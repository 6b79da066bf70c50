// The target folder chooser's rows, which both front ends show.
#include "form/target_folder.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace flugweg {
namespace {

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
    for (const char* sub : {"Ziel/b", "Ziel/a", "Ziel/.versteckt", "Ziel/a/tiefer"}) {
        std::filesystem::create_directories(temp.path() / sub);
    }
    testing::writeFile(folder / "datei.ovl", "x");

    const auto entries = targetFolderEntries(normalFolder(folder.string()));
    ASSERT_GE(entries.size(), 4u);
    // The open rows: the root whole, then each ancestor by its name, one level deeper each.
    std::size_t open = 0;
    while (open < entries.size() && entries[open].open) {
        EXPECT_EQ(entries[open].level, static_cast<int>(open));
        ++open;
    }
    ASSERT_GE(open, 2u);
    EXPECT_EQ(entries.front().text, entries.front().path);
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
}

} // namespace
} // namespace flugweg
