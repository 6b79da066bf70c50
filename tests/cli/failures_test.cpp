// A batch goes on past logs it cannot read, and a write that fails leaves nothing half done.

#include "support/converter_process.h"
#include "support/igc_text.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace flugweg::testing {
namespace {

namespace fs = std::filesystem;

// The two good logs are dated 1 and 3 July 2015, which leaves 2 July for the log that a test makes
// fail.
class FailuresTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(folder / "template.ovl", templateBytes());
        writeFile(folder / "a.igc", igcLog("010715"));
        writeFile(folder / "c.igc", igcLog("030715"));
        fs::create_directories(folder / "out");
        // The unprivileged user may write here unless a test says otherwise.
        fs::permissions(folder / "out", fs::perms::all);
    }
    TempFolder folder;
};

// The failing logs stand between the good ones, so the overlay of c.igc proves that the run went
// on after both.
TEST_F(FailuresTest, UnreadableLogsInTheMiddleAreReportedAndTheOthersConverted) {
    writeFile(folder / "secret.igc", igcLog("020715"));
    // Root may read a file whatever its mode, so this has an effect only because the program is
    // run as an unprivileged user.
    fs::permissions(folder / "secret.igc", fs::perms::none);
    const ConverterRun result = runConverter(
        {"-t", "template.ovl", "-o", "out", "a.igc", "gone.igc", "secret.igc", "c.igc"},
        folder.path(), asUnprivileged());
    EXPECT_EQ(result.status, 1) << result.err;
    // Standard output names just the files written, so a script can use it even when the status is
    // 1.
    EXPECT_EQ(result.outLines(), (std::vector<std::string>{"out/150701.ovl", "out/150703.ovl"}));
    EXPECT_NE(result.err.find("gone.igc: No such file or directory"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("secret.igc: Permission denied"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("2 converted, 2 failed, 0 skipped"), std::string::npos) << result.err;
    EXPECT_EQ(namesIn(folder / "out"), (std::vector<std::string>{"150701.ovl", "150703.ovl"}));
}

TEST_F(FailuresTest, FolderThatCannotBeSearchedIsReportedAndFailsTheRun) {
    writeFile(folder / "tree/open/a.igc", igcLog("010715"));
    writeFile(folder / "tree/closed/b.igc", igcLog("020715"));
    // The folders on the way are opened to everyone, which leaves "closed" as the one obstacle.
    fs::permissions(folder / "tree", fs::perms::all);
    fs::permissions(folder / "tree/open", fs::perms::all);
    fs::permissions(folder / "tree/closed", fs::perms::none);
    const ConverterRun result =
        runConverter({"-t", "template.ovl", "-o", "out", "tree"}, folder.path(), asUnprivileged());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.outLines(), std::vector<std::string>{"out/150701.ovl"});
    // The message names the folder, because the logs inside it cannot be known.
    EXPECT_NE(result.err.find("tree/closed/: cannot search: Permission denied"), std::string::npos)
        << result.err;
}

TEST_F(FailuresTest, ReadOnlyOutputFolderLeavesNoFileAndKeepsTheOlderOne) {
    writeFile(folder / "out/150701.ovl", "older");
    // Read and enter for everyone, write for no one but root, who runs the program as nobody.
    fs::permissions(folder / "out", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // The modes lead to different targets. With --overwrite the existing 150701.ovl is to be
    // replaced; without it that name is taken and 150701-2.ovl comes next. Both must fail without
    // a trace.
    for (const char* mode : {"--overwrite", "--quiet"}) {
        SCOPED_TRACE(mode);
        const ConverterRun result =
            runConverter({"-t", "template.ovl", "-o", "out", mode, "a.igc", "c.igc"}, folder.path(),
                         asUnprivileged());
        EXPECT_EQ(result.status, 1) << result.err;
        // No name may be printed for a file that was not written.
        EXPECT_EQ(result.out, "");
        const std::string target =
            std::string(mode) == "--overwrite" ? "out/150701.ovl: " : "out/150701-2.ovl: ";
        EXPECT_NE(result.err.find(target + "not written: Permission denied"), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("out/150703.ovl: not written: Permission denied"),
                  std::string::npos)
            << result.err;
        // The full list also rules out a temporary file left behind by the failed write.
        EXPECT_EQ(namesIn(folder / "out"), std::vector<std::string>{"150701.ovl"});
        EXPECT_EQ(readFile(folder / "out/150701.ovl"), "older");
    }
    // Deleting files needs write permission on the folder that holds them, so it is given back
    // before the test folder is cleared away. The loop uses EXPECT alone, so a failed check there
    // does not skip this line.
    fs::permissions(folder / "out", fs::perms::owner_all);
}

TEST_F(FailuresTest, FullDiskLeavesNoPartialFileAndTheBatchGoesOn) {
    // A real file system of 24 KB makes the write fail in the kernel itself. Mounting it needs
    // privileges, so without them the test is skipped, not failed.
    if (mount("tmpfs", (folder / "out").c_str(), "tmpfs", 0, "size=24k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); a full disk needs root";
    }
    // Unmounts on every way out of the test. As a local it is destroyed before the fixture's
    // folder, which could not be removed while something is mounted in it.
    struct Unmount {
        std::string path;
        ~Unmount() { umount(path.c_str()); }
    } unmount{folder / "out"};
    // Has to come after the mount, which would hide a file written to the folder earlier.
    writeFile(folder / "out/150702.ovl", "older");
    writeFile(folder / "big.igc", igcLog("020715", 20000)); // about 320 KB of points
    // The big log goes first: its 320 KB cannot fit into 24 KB. If its partial data stayed on the
    // disk, there would be no room for the overlay of a.igc, so that one succeeding shows the
    // space was freed.
    const ConverterRun result = runConverter(
        {"-t", "template.ovl", "-o", "out", "--overwrite", "big.igc", "a.igc"}, folder.path());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("out/150702.ovl: not written: No space left on device"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.outLines(), std::vector<std::string>{"out/150701.ovl"});
    EXPECT_EQ(namesIn(folder / "out"), (std::vector<std::string>{"150701.ovl", "150702.ovl"}));
    // Even with --overwrite the older file keeps its content when the new one cannot be completed.
    EXPECT_EQ(readFile(folder / "out/150702.ovl"), "older");
}

} // namespace
} // namespace flugweg::testing
