#include "platform/file_search.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace flugweg::platform {
namespace {

using flugweg::testing::TempFolder;
using flugweg::testing::writeFile;

class FileSearchTest : public ::testing::Test {
protected:
    // The paths found, below the root and with "/" between their parts on every platform.
    std::vector<std::string> search(const std::string& mask) {
        std::vector<std::string> found;
        searchFiles(root, mask, [&](const std::string& path) {
            std::string below = path.substr(root.size());
            std::replace(below.begin(), below.end(), pathSeparator, '/');
            found.push_back(below);
        });
        return found;
    }

    TempFolder folder;
    const std::string root = folder.path().string() + "/";
};

TEST_F(FileSearchTest, OwnFilesFirstThenSubfoldersDepthFirstInNameOrder) {
    for (const char* name : {"b.igc", "A.IGC", ".hidden.igc", "c.txt", "Sub0/y.igc",
                             "Sub0/deeper/w.igc", "Sub0/x.igc", "sub1/z.igc", "_under/u.igc"}) {
        writeFile(folder / name, "x");
    }
    EXPECT_EQ(search("*.igc"),
              (std::vector<std::string>{".hidden.igc", "A.IGC", "b.igc", "Sub0/x.igc", "Sub0/y.igc",
                                        "Sub0/deeper/w.igc", "sub1/z.igc", "_under/u.igc"}));
}

#ifndef _WIN32 // pipes and links; Windows attributes are tested in tests/win32_platform
TEST_F(FileSearchTest, LeavesOutWhatTheWindowsSearchLeavesOut) {
    writeFile(folder / "keep.igc", "x");
    writeFile(folder / ".backup/in-dot-folder.igc", "x");
    writeFile(folder / "..odd/in-dot-folder.igc", "x");
    writeFile(folder / "elsewhere-target/in-linked-folder.igc", "x");
    ASSERT_EQ(mkfifo((folder / "pipe.igc").c_str(), 0600), 0);
    ASSERT_EQ(symlink("keep.igc", (folder / "link.igc").c_str()), 0);
    ASSERT_EQ(symlink("missing", (folder / "broken.igc").c_str()), 0);
    ASSERT_EQ(symlink("missing", (folder / "broken-folder").c_str()), 0);
    // A dot name keeps a linked folder out as it keeps out a folder.
    ASSERT_EQ(symlink("elsewhere-target", (folder / ".linked").c_str()), 0);
    // A folder named like a log is no log.
    std::filesystem::create_directory(folder / "folder.igc");
    EXPECT_EQ(search("*.igc"), (std::vector<std::string>{"keep.igc", "link.igc",
                                                         "elsewhere-target/in-linked-folder.igc"}));
}

TEST_F(FileSearchTest, FollowsFolderLinksAndSearchesEachFolderOnce) {
    TempFolder outside;
    writeFile(outside / "o.igc", "x");
    writeFile(outside / "deep/p.igc", "x");
    writeFile(folder / "real/r.igc", "x");
    writeFile(folder / "m/n.igc", "x");
    // Outside the chosen folder: searched under the link's name, as any subfolder.
    ASSERT_EQ(symlink(outside.path().c_str(), (folder / "away").c_str()), 0);
    // Reached first through the link "a-real", so "real" is not searched again.
    ASSERT_EQ(symlink("real", (folder / "a-real").c_str()), 0);
    // Loops: back to the chosen folder, and two folders linking to each other.
    std::filesystem::create_directories(folder / "real/sub");
    std::filesystem::create_directories(folder / "k");
    ASSERT_EQ(symlink("../..", (folder / "real/sub/up").c_str()), 0);
    ASSERT_EQ(symlink("../m", (folder / "k/to-m").c_str()), 0);
    ASSERT_EQ(symlink("../k", (folder / "m/to-k").c_str()), 0);
    // A second link to an outside folder already searched.
    ASSERT_EQ(symlink((outside.path() / "deep").c_str(), (folder / "z-deep").c_str()), 0);

    int visits = 0;
    std::vector<std::string> found;
    searchFiles(
        root, "*.igc", [&](const std::string& path) { found.push_back(path.substr(root.size())); },
        [&] { ++visits; });
    EXPECT_EQ(found, (std::vector<std::string>{"a-real/r.igc", "away/o.igc", "away/deep/p.igc",
                                               "k/to-m/n.igc"}));
    // The root, a-real, a-real/sub, away, away/deep, k, k/to-m: each folder read once.
    EXPECT_EQ(visits, 7);
}
#endif

TEST_F(FileSearchTest, MaskSelectsFilesButEveryFolderIsEntered) {
    writeFile(folder / "a.txt", "x");
    writeFile(folder / "b.igc", "x");
    writeFile(folder / "logs.d/c.TXT", "x");
    EXPECT_EQ(search("*.txt"), (std::vector<std::string>{"a.txt", "logs.d/c.TXT"}));
    EXPECT_EQ(search("*.*"), (std::vector<std::string>{"a.txt", "b.igc", "logs.d/c.TXT"}));
}

#ifndef _WIN32 // permissions as another user
// What the search finds and which folders it could not read, as "found PATH" and
// "unreadable PATH" lines. Root reads every folder, so root searches as the unprivileged user
// 65534 in a child process.
std::string searchAsUser(const std::string& root) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        std::string report;
        searchFiles(
            root, "*.igc", [&](const std::string& path) { report += "found " + path + "\n"; }, {},
            [&](const PlatformError& error) {
                report += "unreadable " + error.path + " " + error.text +
                          (error.kind == ErrorKind::NoPermission ? " (no permission)" : "") + "\n";
            });
        const ssize_t written = write(pipeEnds[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 3);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child failed";
    }
    return report;
}

TEST_F(FileSearchTest, TellsOfFoldersItCannotReadAndGoesOn) {
    writeFile(folder / "closed/x.igc", "x");
    writeFile(folder / "open/y.igc", "x");
    std::filesystem::permissions(folder / "closed", std::filesystem::perms::none);
    const std::string report = searchAsUser(root);
    std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_all);
    EXPECT_EQ(report, "unreadable " + root + "closed/ Permission denied (no permission)\nfound " +
                          root + "open/y.igc\n");
}

#endif

TEST_F(FileSearchTest, VisitingIsCalledOncePerFolderRead) {
    writeFile(folder / "a/b/c.igc", "x");
    writeFile(folder / "d/e.igc", "x");
    writeFile(folder / ".skip/f.igc", "x");
    int visits = 0;
    searchFiles(
        root, "*.igc", [](const std::string&) {}, [&] { ++visits; });
    EXPECT_EQ(visits, 4); // the root, a, a/b, d
}

TEST(FileSearchPathTest, FolderWithoutSeparatorGetsOne) {
    TempFolder folder;
    writeFile(folder / "x.igc", "x");
    std::vector<std::string> found;
    searchFiles(folder.path().string(), "*.igc", [&](const std::string& p) { found.push_back(p); });
    EXPECT_EQ(found, (std::vector<std::string>{folder / "x.igc"}));
}

} // namespace
} // namespace flugweg::platform
