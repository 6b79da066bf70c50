// Folder listing and file search on Windows: hidden and system entries told by their attributes,
// full paths joined with "\", masks and the extension test without regard to case.

#include "conversion/output_name.h"
#include "platform/directory.h"
#include "platform/file_search.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <windows.h>

namespace flugweg::platform {
namespace {

using flugweg::testing::TempFolder;
using flugweg::testing::writeFile;

// A folder whose entries carry the attributes Windows gives files and folders.
class AttributeFolder : public ::testing::Test {
protected:
    void file(const std::string& name, DWORD attributes = 0) {
        writeFile(folder / name, "x");
        setAttributes(name, attributes);
    }
    void subfolder(const std::string& name, DWORD attributes = 0) {
        ASSERT_TRUE(CreateDirectoryA(path(name).c_str(), nullptr)) << name;
        setAttributes(name, attributes);
    }
    void setAttributes(const std::string& name, DWORD attributes) {
        if (attributes != 0) {
            ASSERT_TRUE(SetFileAttributesA(path(name).c_str(), attributes)) << name;
            marked.push_back(name);
        }
    }
    // Read-only files cannot be deleted; everything marked goes back to normal.
    void TearDown() override {
        for (const std::string& name : marked) {
            SetFileAttributesA(path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    std::string path(const std::string& name) const { return root + name; }

    std::vector<std::string> search(const std::string& mask) const {
        std::vector<std::string> found;
        searchFiles(root, mask, [&](const std::string& p) { found.push_back(p); });
        return found;
    }

    TempFolder folder;
    const std::string root = withTrailingSeparator(folder.path().string());
    std::vector<std::string> marked;
};

TEST_F(AttributeFolder, ListingTellsHiddenAndSystemEntries) {
    file("plain.igc");
    file("hidden.igc", FILE_ATTRIBUTE_HIDDEN);
    file("system.igc", FILE_ATTRIBUTE_SYSTEM);
    file("both.igc", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    file("readonly.igc", FILE_ATTRIBUTE_READONLY);
    subfolder("Open");
    subfolder("Hidden", FILE_ATTRIBUTE_HIDDEN);
    subfolder("System", FILE_ATTRIBUTE_SYSTEM);

    const auto listed = listDirectory(root);
    ASSERT_TRUE(listed) << listed.error().message();
    const std::vector<DirectoryEntry>& entries = *listed;
    struct Expected {
        const char* name;
        bool folder, hidden, system;
    };
    const std::vector<Expected> expected{
        {"both.igc", false, true, true},    {"Hidden", true, true, false},
        {"hidden.igc", false, true, false}, {"Open", true, false, false},
        {"plain.igc", false, false, false}, {"readonly.igc", false, false, false},
        {"System", true, false, true},      {"system.igc", false, false, true},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].folder, expected[i].folder);
        EXPECT_EQ(entries[i].hidden, expected[i].hidden);
        EXPECT_EQ(entries[i].system, expected[i].system);
        EXPECT_FALSE(entries[i].link);
    }
}

// Ordinary, read-only, hidden and archive files are found; system files are not. Hidden and
// system folders and those whose name begins with "." are not searched.
TEST_F(AttributeFolder, SearchKeepsHiddenFilesAndLeavesOutSystemEntries) {
    file("plain.igc");
    file("archive.igc", FILE_ATTRIBUTE_ARCHIVE);
    file("readonly.igc", FILE_ATTRIBUTE_READONLY);
    file("hidden.igc", FILE_ATTRIBUTE_HIDDEN);
    file("system.igc", FILE_ATTRIBUTE_SYSTEM);
    subfolder("folder.igc");
    subfolder("Hidden", FILE_ATTRIBUTE_HIDDEN);
    file("Hidden\\inside.igc");
    subfolder("System", FILE_ATTRIBUTE_SYSTEM);
    file("System\\inside.igc");
    subfolder(".backup");
    file(".backup\\inside.igc");
    subfolder("Open");
    file("Open\\inside.igc", FILE_ATTRIBUTE_HIDDEN);
    file("Open\\system.igc", FILE_ATTRIBUTE_SYSTEM);

    EXPECT_EQ(search("*.igc"), (std::vector<std::string>{root + "archive.igc", root + "hidden.igc",
                                                         root + "plain.igc", root + "readonly.igc",
                                                         root + "Open\\inside.igc"}));
}

TEST_F(AttributeFolder, PathsAreJoinedWithBackslashes) {
    file("a.igc");
    subfolder("Sub");
    subfolder("Sub\\Deeper");
    file("Sub\\Deeper\\b.igc");
    // However the folder is written, what is found is joined with "\".
    const std::string slashed = folder.path().string() + "/";
    std::vector<std::string> found;
    searchFiles(slashed, "*.igc", [&](const std::string& p) { found.push_back(p); });
    EXPECT_EQ(found, (std::vector<std::string>{root + "a.igc", root + "Sub\\Deeper\\b.igc"}));
    EXPECT_EQ(root.back(), '\\');
    EXPECT_EQ(joinPath(root + "Sub", "Deeper"), root + "Sub\\Deeper");
    EXPECT_EQ(joinPath("C:", "Flights"), "C:\\Flights");
    EXPECT_EQ(joinPath("C:\\", "Flights"), "C:\\Flights");
}

// A search of a whole drive starts at its root, named "R:" or "R:\", with one "\" after it.
TEST(DriveRootSearch, FindsFilesBelowTheRoot) {
    const char* drives = std::getenv("FLUGWEG_WINE_DRIVES");
    if (drives == nullptr || std::string(drives).find("R:ramdisk") == std::string::npos) {
        GTEST_SKIP() << "needs the RAM disk R: of the Wine prefix that cmake/wine-run makes";
    }
    for (const DirectoryEntry& entry : listDirectory("R:\\").value_or({})) {
        std::filesystem::remove_all("R:\\" + entry.name); // the drive is the test's own
    }
    // An empty root has not even "." and "..": Windows finds nothing, which is no error.
    const auto empty = listDirectory("R:");
    ASSERT_TRUE(empty) << empty.error().message();
    EXPECT_TRUE(empty->empty());

    writeFile("R:\\root.igc", "x");
    writeFile("R:\\Sub\\below.igc", "x");
    for (const char* start : {"R:", "R:\\"}) {
        SCOPED_TRACE(start);
        std::vector<std::string> found;
        searchFiles(start, "*.igc", [&](const std::string& p) { found.push_back(p); });
        EXPECT_EQ(found, (std::vector<std::string>{"R:\\root.igc", "R:\\Sub\\below.igc"}));
    }
    std::filesystem::remove_all("R:\\Sub");
    std::filesystem::remove("R:\\root.igc");
}

// Masks and the extension test ignore case as Windows names do: "*.igc" finds FLUG.IGC, and
// of everything "*.*" finds only the ".igc" names (and their leading parts) are converted.
TEST_F(AttributeFolder, MaskAndExtensionTestIgnoreCase) {
    for (const char* name : {"A.IGC", "b.Igc", "c.IG", "d.I", "e.txt", "f.IGCX", "g"}) {
        file(name);
    }
    EXPECT_EQ(search("*.igc"), (std::vector<std::string>{root + "A.IGC", root + "b.Igc"}));
    EXPECT_EQ(search("*.IGC"), (std::vector<std::string>{root + "A.IGC", root + "b.Igc"}));

    std::vector<std::string> converted;
    for (const std::string& path : search("*.*")) {
        if (passesExtensionTest(path)) {
            converted.push_back(std::string(fileNameOf(path)));
        }
    }
    EXPECT_EQ(converted, (std::vector<std::string>{"A.IGC", "b.Igc", "c.IG", "d.I"}));
}

} // namespace
} // namespace flugweg::platform
