// Drive letters and their kinds, as the drive tree gets them from Windows.

#include "platform/drives.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace flugweg::platform {
namespace {

// "D:removable E:cdrom G:none": the drives of the Wine prefix that cmake/wine-run makes.
std::map<std::string, std::string> preparedDrives() {
    std::map<std::string, std::string> drives;
    const char* text = std::getenv("FLUGWEG_WINE_DRIVES");
    // An unset variable counts as empty text, since a string cannot be built from a null pointer;
    // the map then stays empty, which the test of every kind takes as its cue to skip.
    std::istringstream words(text == nullptr ? "" : text);
    for (std::string word; words >> word;) {
        // The first two characters are the key and the rest the kind: "D:removable" gives "D:" and
        // "removable". A letter given twice keeps its last kind.
        drives[word.substr(0, 2)] = word.substr(2);
    }
    return drives;
}

// Spells a kind as FLUGWEG_WINE_DRIVES does, so that listed and prepared drives compare as plain
// strings.
std::string kindName(DriveKind kind) {
    switch (kind) {
    case DriveKind::Removable:
        return "removable";
    case DriveKind::Fixed:
        return "fixed";
    case DriveKind::Network:
        return "network";
    case DriveKind::CdRom:
        return "cdrom";
    case DriveKind::RamDisk:
        return "ramdisk";
    }
    return "?";
}

TEST(DriveLetters, LettersInOrderEachWithItsRoot) {
    const std::vector<Drive> drives = listDrives();
    ASSERT_FALSE(drives.empty());
    // One below 'A', so that a drive A: passes the strict comparison, which also rules out a
    // letter listed twice.
    char previous = 'A' - 1;
    for (const Drive& drive : drives) {
        SCOPED_TRACE(drive.name);
        // Stops the test here on a wrong length, because the checks below index both characters.
        ASSERT_EQ(drive.name.size(), 2u);
        EXPECT_GT(drive.name[0], previous);
        EXPECT_LE(drive.name[0], 'Z');
        EXPECT_EQ(drive.name[1], ':');
        EXPECT_EQ(drive.root, drive.name + "\\");
        previous = drive.name[0];
    }
}

TEST(DriveLetters, SystemDriveIsFixed) {
    const std::vector<Drive> drives = listDrives();
    const auto c =
        std::find_if(drives.begin(), drives.end(), [](const Drive& d) { return d.name == "C:"; });
    ASSERT_NE(c, drives.end());
    EXPECT_EQ(c->kind, DriveKind::Fixed);
}

// Every kind the tree has an image for, and a letter whose folder is gone, which gets no node.
TEST(DriveLetters, EveryKindAsWindowsReportsIt) {
    const std::map<std::string, std::string> prepared = preparedDrives();
    if (prepared.empty()) {
        GTEST_SKIP() << "needs the Wine prefix of cmake/wine-run, which has a drive of every kind";
    }
    std::map<std::string, std::string> listed;
    for (const Drive& drive : listDrives()) {
        listed[drive.name] = kindName(drive.kind);
    }
    for (const auto& [name, kind] : prepared) {
        SCOPED_TRACE(name);
        if (kind == "none") {
            EXPECT_EQ(listed.count(name), 0u);
        } else {
            // Must come before the lookup, as operator[] would add an empty entry for a letter
            // that is not listed.
            ASSERT_EQ(listed.count(name), 1u);
            EXPECT_EQ(listed[name], kind);
        }
    }
    EXPECT_EQ(listed["Z:"], "fixed"); // Wine's view of the Linux root
}

TEST(DriveLetters, TheDriveHoldingAPathIsThatOfItsLetter) {
    // A fixed list keeps the result independent of the machine's drives. The answer is an index
    // into it: "d:\x\" gives 1, whatever the letter's case, and an unlisted letter or an empty
    // path gives nullopt.
    const std::vector<Drive> drives = {{"C:", "C:\\", DriveKind::Fixed},
                                       {"D:", "D:\\", DriveKind::Removable}};
    EXPECT_EQ(driveHolding(drives, "C:\\Flights\\"), 0U);
    EXPECT_EQ(driveHolding(drives, "d:\\x\\"), 1U);
    EXPECT_EQ(driveHolding(drives, "E:\\"), std::nullopt);
    EXPECT_EQ(driveHolding(drives, ""), std::nullopt);
}

} // namespace
} // namespace flugweg::platform
