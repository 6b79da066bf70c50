/*
 * Checks the three parts of a folder listing: matching names against masks, ordering names, and
 * reading a folder's entries with their kinds. Masks and order run from tables of cases, one test
 * per row. The listing is read from a temporary folder filled with real files, links, a pipe and a
 * socket, where the system has them, and its result must come out in the tested name order.
 * Failures are checked for their kind and for the path or text they carry.
 */
#include "platform/directory.h"
#include "platform/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace flugweg::platform {
namespace {

using flugweg::testing::TempFolder;
using flugweg::testing::writeFile;

// One row of the mask table: whether the mask must match the whole name, not just a part of it.
struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, Matches) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
}

// The masks with several stars need a matcher that can go back: in "a.igc.igc" the star must reach
// past the first ".igc". "*.*" takes names without a dot, while "*." does not match "noext". The
// last row has many stars and no final "c", so trying every way to share out the letters would
// take far too long.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskTest,
    ::testing::Values(
        MaskCase{"flight.igc", "*.igc", true}, MaskCase{"FLIGHT.IGC", "*.igc", true},
        MaskCase{"flight.Igc", "*.IGC", true}, MaskCase{".igc", "*.igc", true},
        MaskCase{"flight.igcx", "*.igc", false}, MaskCase{"flight.ig", "*.igc", false},
        MaskCase{"flight.igc.bak", "*.igc", false}, MaskCase{"a.igc.igc", "*.igc", true},
        MaskCase{"noext", "*.*", true}, MaskCase{"a.b", "*.*", true},
        MaskCase{"noext", "*.", false}, MaskCase{"abc", "a?c", true}, MaskCase{"ac", "a?c", false},
        MaskCase{"abbbc", "a*b*c", true}, MaskCase{"abbbd", "a*b*c", false},
        MaskCase{"x", "*", true}, MaskCase{"", "*", true}, MaskCase{"x", "", false},
        // "?" is one character, also one of several bytes; umlauts fold as ASCII letters do.
        MaskCase{"Fl\u00FCge.igc", "Fl?ge.igc", true},
        MaskCase{"Fl\u00FCge.igc", "Fl??ge.igc", false},
        MaskCase{"\u00C4rger.igc", "\u00E4rger.IGC", true},
        MaskCase{"\u00C4rger.igc", "?rger.igc", true}, MaskCase{"\u2708.igc", "?.igc", true},
        MaskCase{"\U0001F6E9.igc", "?.igc", true}, MaskCase{"\U0001F6E9.igc", "??.igc", false},
        MaskCase{"\u00FC.igc", "*??.igc", false}, MaskCase{"a\u00FC.igc", "*??.igc", true},
        MaskCase{"\u00DF.igc", "SS.igc", false},
        // A name that is no UTF-8 (Latin-1 from a stick): each byte a character, matching itself.
        MaskCase{"\xC4rger.igc", "\xE4rger.igc", false},
        MaskCase{"\xC4rger.igc", "?rger.igc", true},
        MaskCase{"Fl\xFCge.igc", "Fl\u00FCge.igc", false},
        MaskCase{"\xE9t\xE9.igc", "???.igc", true},
        MaskCase{"mississippi.igc", "*iss*ppi.igc", true},
        MaskCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false}));

struct OrderCase {
    const char* less;
    const char* greater;
};

class NameOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NameOrderTest, OrdersAsWindowsFileSystemsDo) {
    const OrderCase& c = GetParam();
    // Both directions are asked, since a pair that compared as equal would pass the second check
    // alone.
    EXPECT_TRUE(nameOrderLess(c.less, c.greater)) << c.less << " < " << c.greater;
    EXPECT_FALSE(nameOrderLess(c.greater, c.less)) << c.greater << " < " << c.less;
}

// '_' is 0x5F, between 'Z' (0x5A) and 'a' (0x61), so its place shows which case letters are folded
// to. Byte 0xC4 is negative in a signed char and must be compared as unsigned to come after 'z'.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameOrderTest,
    ::testing::Values(OrderCase{"a.igc", "B.igc"}, // case does not split the alphabet
                      OrderCase{"Sub0", "sub1"},   // ... nor ranks upper before lower
                      OrderCase{"Zeta", "_under"}, // letters compare as upper case: '_' after 'Z'
                      OrderCase{"zeta", "_under"}, // ... also for lower-case names
                      OrderCase{".hidden", "a"}, OrderCase{"a", "ab"},
                      OrderCase{"A", "a"},          // equal but for case: bytes decide
                      OrderCase{"z", "\xC4rger"})); // bytes above ASCII after all ASCII

// Sorting needs a strict order: a name that came before itself would break the rules std::sort
// relies on.
TEST(NameOrderTest, IsIrreflexive) {
    EXPECT_FALSE(nameOrderLess("same", "same"));
}

#ifndef _WIN32 // pipes, sockets and links; Windows attributes are tested in tests/win32_platform
// A folder with one entry of every kind the listing tells apart.
class ListDirectoryTest : public ::testing::Test {
protected:
    // Entries are made out of name order, so a listing that merely kept the order of creation
    // would fail.
    void SetUp() override {
        writeFile(folder / "b.igc", "x");
        writeFile(folder / "A.IGC", "x");
        writeFile(folder / ".hidden.igc", "x");
        std::filesystem::create_directory(folder / "sub");
        std::filesystem::create_directory(folder / ".backup");
        ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
        // Link targets are relative and resolve from the link's own folder, not from the current
        // one. "gone" is never created, which leaves "broken" without a target.
        symlink("b.igc", (folder / "link.igc").c_str());
        symlink("sub", (folder / "linked-folder").c_str());
        symlink("gone", (folder / "broken").c_str());
        makeSocket(folder / "socket");
    }

    // Binding a Unix socket creates its entry in the folder, and the entry stays after the handle
    // is closed.
    void makeSocket(const std::string& path) {
        const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(handle, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, so that a zero byte from the cleared address remains behind the copied
        // path. The temporary folder's path must be short enough for this.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        ASSERT_EQ(bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(handle);
    }

    TempFolder folder;
};

TEST_F(ListDirectoryTest, TellsKindsAndSortsByName) {
    const auto listed = listDirectory(folder.path().string());
    ASSERT_TRUE(listed) << listed.error().message();
    const std::vector<DirectoryEntry>& entries = *listed;

    struct Expected {
        const char* name;
        bool folder, hidden, system, link;
    };
    // Listed in the expected order, with '.' before the letters. Links take the folder flag from
    // their target: "linked-folder" is both folder and link. A link without a target counts as
    // system, as the pipe and the socket do.
    const std::vector<Expected> expected{
        {".backup", true, true, false, false},       {".hidden.igc", false, true, false, false},
        {"A.IGC", false, false, false, false},       {"b.igc", false, false, false, false},
        {"broken", false, false, true, true},        {"link.igc", false, false, false, true},
        {"linked-folder", true, false, false, true}, {"pipe", false, false, true, false},
        {"socket", false, false, true, false},       {"sub", true, false, false, false},
    };
    // Stops before the loop indexes entries, and shows that "." and ".." are not listed.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].folder, expected[i].folder);
        EXPECT_EQ(entries[i].hidden, expected[i].hidden);
        EXPECT_EQ(entries[i].system, expected[i].system);
        EXPECT_EQ(entries[i].link, expected[i].link);
    }
}
#endif

TEST(ListDirectoryErrorTest, MissingFolderFailsAsNotFound) {
    const auto listed = listDirectory("/nonexistent-flugweg-folder");
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error().kind, ErrorKind::NotFound);
    // The error carries the path as it was passed in.
    EXPECT_EQ(listed.error().path, "/nonexistent-flugweg-folder");
}

#ifndef _WIN32 // Windows has no "not a folder" error for this (Wine reports an invalid name)
TEST(ListDirectoryErrorTest, AFileIsNoFolder) {
    TempFolder folder;
    writeFile(folder / "file", "x");
    const auto listed = listDirectory(folder / "file");
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error().text, "Not a directory");
    // The kind is the same as for a missing folder; only the text tells the two apart.
    EXPECT_EQ(listed.error().kind, ErrorKind::NotFound);
}
#endif

} // namespace
} // namespace flugweg::platform
