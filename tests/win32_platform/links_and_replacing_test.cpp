// Links and replaced files on Windows: a folder is known by its volume and file index whatever
// path leads to it, the search follows folder links once, and replacing a file keeps its hidden
// and system attributes and a link in front of it.

#include "platform/file_io.h"
#include "platform/file_search.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <windows.h>

#ifndef SYMBOLIC_LINK_FLAG_DIRECTORY
#define SYMBOLIC_LINK_FLAG_DIRECTORY 0x1
#endif
#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif

namespace flugweg::platform {
namespace {

using flugweg::testing::readFile;
using flugweg::testing::TempFolder;
using flugweg::testing::writeFile;

class WindowsLinks : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return root + name; }

    // A symbolic link as Windows makes one (developer mode or the right to make links). False
    // where the system cannot or may not; Wine, for one, says yes and makes nothing.
    bool link(const std::string& name, const std::string& target, bool folder) {
        const DWORD kind = folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
        if (!CreateSymbolicLinkA(path(name).c_str(), target.c_str(),
                                 kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
            !CreateSymbolicLinkA(path(name).c_str(), target.c_str(), kind)) {
            return false;
        }
        const DWORD attributes = GetFileAttributesA(path(name).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }

    std::vector<std::string> search() const {
        std::vector<std::string> found;
        searchFiles(root, "*.igc", [&](const std::string& p) {
            std::string below = p.substr(root.size());
            std::replace(below.begin(), below.end(), '\\', '/');
            found.push_back(below);
        });
        return found;
    }

    TempFolder folder;
    const std::string root = withTrailingSeparator(folder.path().string());
};

TEST_F(WindowsLinks, AFolderIsKnownWhateverPathLeadsToIt) {
    ASSERT_TRUE(CreateDirectoryA(path("Flights").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(path("Other").c_str(), nullptr));
    const auto plain = fileIdentity(path("Flights"));
    ASSERT_TRUE(plain);
    // Other spellings of the same folder: case, a trailing separator, "/" and "..".
    for (const std::string& other :
         {path("FLIGHTS"), path("Flights\\"), root + "Other/../Flights"}) {
        const auto same = fileIdentity(other);
        ASSERT_TRUE(same) << other;
        EXPECT_EQ(*same, *plain) << other;
    }
    EXPECT_NE(fileIdentity(path("Other")).value_or({}), *plain);
    const auto missing = fileIdentity(path("Missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
}

TEST_F(WindowsLinks, SearchFollowsFolderLinksOnce) {
    writeFile(folder / "real/r.igc", "x");
    ASSERT_TRUE(CreateDirectoryA(path("real\\sub").c_str(), nullptr));
    if (!link("a-real", "real", true) || !link("real\\sub\\up", "..\\..", true)) {
        GTEST_SKIP() << "no symbolic links can be made here";
    }
    // Through the link first, then neither the folder itself nor the loop back again.
    EXPECT_EQ(search(), std::vector<std::string>{"a-real/r.igc"});
}

TEST_F(WindowsLinks, ReplacingKeepsHiddenAndSystemAttributes) {
    const std::string target = path("out.ovl");
    writeFile(target, "older");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    AtomicFileSink sink(target);
    const std::string bytes = "newer";
    sink.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(sink.commit()) << sink.failure();
    const DWORD attributes = GetFileAttributesA(target.c_str());
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(target), "newer");
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

TEST_F(WindowsLinks, ReplacingThroughALinkKeepsTheLink) {
    ASSERT_TRUE(CreateDirectoryA(path("files").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(path("out").c_str(), nullptr));
    writeFile(folder / "files/real.ovl", "older");
    if (!link("out\\o.ovl", "..\\files\\real.ovl", false)) {
        GTEST_SKIP() << "no symbolic links can be made here";
    }
    AtomicFileSink sink(path("out\\o.ovl"));
    const std::string bytes = "newer";
    sink.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(sink.commit()) << sink.failure();
    EXPECT_EQ(readFile(folder / "files/real.ovl"), "newer");
    const DWORD attributes = GetFileAttributesA(path("out\\o.ovl").c_str());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the link was replaced";
    const auto linked = fileIdentity(path("out\\o.ovl"));
    ASSERT_TRUE(linked);
    EXPECT_EQ(*linked, fileIdentity(path("files\\real.ovl")).value_or({}));

    // Without replacing, the link counts as a file there.
    AtomicFileSink again(path("out\\o.ovl"));
    again.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_FALSE(again.commitWithoutReplacing());
    EXPECT_TRUE(again.targetExists());
}

} // namespace
} // namespace flugweg::platform
