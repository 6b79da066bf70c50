// The hidden attribute of a listing, apart from `hidden`: a folder tree leaves out only what
// the system marks hidden, while the search also passes over names that begin with ".".
#include "platform/directory.h"
#include "platform/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace flugweg::platform {
namespace {

using flugweg::testing::TempFolder;
using flugweg::testing::writeFile;

// The defaults are also what `lookUp` returns for a name that is missing.
struct Seen {
    bool hidden = false;
    bool hiddenAttribute = false;
};

// Takes the first entry whose name matches exactly and copies out its two flags.
Seen lookUp(const std::vector<DirectoryEntry>& entries, const std::string& name) {
    for (const DirectoryEntry& entry : entries) {
        if (entry.name == name) {
            return {entry.hidden, entry.hiddenAttribute};
        }
    }
    // Without this failure a missing name would pass the EXPECT_FALSE checks, as both flags of the
    // returned value are false. It isn't fatal, so the other names are still checked.
    ADD_FAILURE() << name << " not listed";
    return {};
}

TEST(HiddenAttributeTest, DotNamesAreHiddenButCarryNoAttribute) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / ".xcsoar");
    std::filesystem::create_directory(folder.path() / "logs");
    writeFile(folder.path() / ".flight.igc", "x");

    const auto listed = listDirectory(folder.path().string());
    // Must be fatal: the next line dereferences the result, which holds no entries after an error.
    ASSERT_TRUE(listed) << listed.error().message();
    const std::vector<DirectoryEntry>& entries = *listed;

    const Seen dotFolder = lookUp(entries, ".xcsoar");
    const Seen dotFile = lookUp(entries, ".flight.igc");
    const Seen plain = lookUp(entries, "logs");
    // The attribute stays false for dot names on both platforms; only `hidden` depends on the
    // platform below.
    EXPECT_FALSE(dotFolder.hiddenAttribute);
    EXPECT_FALSE(dotFile.hiddenAttribute);
    EXPECT_FALSE(plain.hidden);
    EXPECT_FALSE(plain.hiddenAttribute);
#ifdef _WIN32
    // Windows knows hidden only as an attribute: a dot name alone is not hidden there.
    EXPECT_FALSE(dotFolder.hidden);
#else
    EXPECT_TRUE(dotFolder.hidden);
    EXPECT_TRUE(dotFile.hidden);
#endif
}

#ifdef _WIN32
TEST(HiddenAttributeTest, TheAttributeMarksFoldersAndFiles) {
    TempFolder folder;
    const std::string hiddenFolder = folder / "Archiv";
    const std::string hiddenFile = folder / "old.igc";
    ASSERT_TRUE(CreateDirectoryA(hiddenFolder.c_str(), nullptr));
    writeFile(hiddenFile, "x");
    // Folder and file have to exist before they can be marked. The call replaces the attributes
    // that can be set instead of adding to them.
    ASSERT_TRUE(SetFileAttributesA(hiddenFolder.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA(hiddenFile.c_str(), FILE_ATTRIBUTE_HIDDEN));

    const auto listed = listDirectory(folder.path().string());
    ASSERT_TRUE(listed) << listed.error().message();
    const std::vector<DirectoryEntry>& entries = *listed;
    EXPECT_TRUE(lookUp(entries, "Archiv").hiddenAttribute);
    EXPECT_TRUE(lookUp(entries, "Archiv").hidden);
    EXPECT_TRUE(lookUp(entries, "old.igc").hiddenAttribute);

    // Takes the mark off both again while they still exist: `folder` removes them when it goes out
    // of scope. FILE_ATTRIBUTE_NORMAL is valid only on its own and stands for no other attribute.
    SetFileAttributesA(hiddenFolder.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(hiddenFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

} // namespace
} // namespace flugweg::platform
