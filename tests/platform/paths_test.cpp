/*
 * Checks how paths are split, joined and told apart as absolute or relative, purely as text, so
 * none of the paths has to exist. Splitting runs over a table of rows, with one set for Windows
 * and one for other systems, since drives and the backslash mean something only on the former.
 * Joining and the absolute test use plain tests with their own values.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <utility>

namespace flugweg::platform {
namespace {

// One input path and what each of the three functions must make of it.
struct PathCase {
    const char* path;
    const char* parent;
    const char* fileName;
    // A separator is added even after a file name, but not after one already there nor to an empty
    // path.
    const char* withSeparator;
};

class PathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTest, SplitsAndEnds) {
    const PathCase& c = GetParam();
    EXPECT_EQ(parentFolder(c.path), c.parent);
    EXPECT_EQ(fileNameOf(c.path), c.fileName);
    EXPECT_EQ(withTrailingSeparator(c.path), c.withSeparator);
}

#ifdef _WIN32
// Both slashes split a path, but the one added is a backslash: "C:/x/y" has the parent "C:/x" and
// becomes "C:/x/y\". A root is its own parent, and "C:a.igc" has the parent "C:" with no
// separator.
INSTANTIATE_TEST_SUITE_P(Windows, PathTest,
                         ::testing::Values(PathCase{"C:\\Flights\\a.igc", "C:\\Flights", "a.igc",
                                                    "C:\\Flights\\a.igc\\"},
                                           PathCase{"C:\\a.igc", "C:\\", "a.igc", "C:\\a.igc\\"},
                                           PathCase{"C:\\", "C:\\", "", "C:\\"},
                                           PathCase{"C:/x/y", "C:/x", "y", "C:/x/y\\"},
                                           PathCase{"C:a.igc", "C:", "a.igc", "C:a.igc\\"}));
#else
// Repeated slashes vanish from the parent, so "/a//b" gives "/a", but stay inside a path that gets
// a separator. A slash at the end means an empty file name: the parent of "/a/b/" is "/a".
INSTANTIATE_TEST_SUITE_P(
    Posix, PathTest,
    ::testing::Values(PathCase{"/a/b.igc", "/a", "b.igc", "/a/b.igc/"},
                      PathCase{"/a", "/", "a", "/a/"}, PathCase{"/", "/", "", "/"},
                      PathCase{"//", "/", "", "/"}, PathCase{"/a/b/", "/a", "", "/a/b/"},
                      PathCase{"/a//b", "/a", "b", "/a//b/"}, PathCase{"a", "", "a", "a/"},
                      PathCase{"a/b", "a", "b", "a/b/"}, PathCase{"", "", "", ""}));
#endif

TEST(PathTest, JoinAddsOneSeparatorOnlyWhereMissing) {
    // Only an added separator is the platform's own; one that ends the folder is kept as it is.
    const std::string sep(1, pathSeparator);
    EXPECT_EQ(joinPath("/a", "b.igc"), "/a" + sep + "b.igc");
    EXPECT_EQ(joinPath("/a/", "b.igc"), "/a/b.igc");
    EXPECT_EQ(joinPath("/", "b.igc"), "/b.igc");
    EXPECT_EQ(joinPath("", "b.igc"), "b.igc"); // the current folder
}

// On Windows "\a.igc" counts as absolute although it names no drive, while "C:a.igc" names one but
// depends on that drive's current folder.
TEST(PathTest, AbsoluteOnlyFromARoot) {
    const std::pair<const char*, bool> cases[] = {
#ifdef _WIN32
        {"C:\\Flights\\a.igc", true},
        {"C:/a.igc", true},
        {"\\\\server\\logs", true},
        {"\\a.igc", true},
        {"C:a.igc", false},
        {"Flights\\a.igc", false},
#else
        {"/a/b.igc", true}, {"/", true}, {"a/b.igc", false}, {"C:\\a.igc", false},
#endif
        {"a.igc", false},
        {"", false},
    };
    for (const auto& [path, absolute] : cases) {
        EXPECT_EQ(isAbsolutePath(path), absolute) << path;
    }
}

#ifndef _WIN32
TEST(PathTest, OnlyTheSlashSeparatesHere) {
    EXPECT_TRUE(isPathSeparator('/'));
    EXPECT_FALSE(isPathSeparator('\\')); // a legal character of a file name on Linux
    EXPECT_EQ(fileNameOf("/a/b\\c.igc"), "b\\c.igc");
}
#endif

} // namespace
} // namespace flugweg::platform
