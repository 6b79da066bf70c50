/*
 * Runs the reading functions and AtomicFileSink on real files in temporary folders. Reading is
 * checked for complete contents and for errors that carry the caller's path, a kind and a text. A
 * sink collects its bytes in a hidden temporary file, and a commit puts them under the target's
 * name; without a successful commit the target stays as it was and the temporary file goes away.
 * The Linux tests add links, permission bits, ownership and a full disk. Tests that check modes of
 * new files set the umask first and put the old one back, because it belongs to the whole process.
 */
#include "platform/file_io.h"
#include "platform/temp_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#ifdef _WIN32
#include "platform/system_error_text.h"

#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace flugweg::platform {
namespace {

using flugweg::testing::readFile;
using flugweg::testing::TempFolder;
using flugweg::testing::writeFile;

// Sorted because a directory iterator gives no fixed order. Names with a leading dot are included,
// and the checks for leftover temporary files depend on that.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Hands text to a sink as bytes. The length comes from the view, so zero bytes inside the text are
// kept and no terminator is added.
void write(ByteSink& sink, std::string_view text) {
    sink.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The reason a failure gives: the text of Linux, or on Windows the system's text for the error
// code (Windows and Wine word them differently), and the kind both systems give.
struct Reason {
    // Also the expected text on Windows when windowsCode is 0.
    const char* linuxText;
    // 0 means that the text does not come from the system, as with "is a folder".
    unsigned long windowsCode;
    ErrorKind kind;
};

// Gives the text a failure should carry on the system the test runs on. On Windows the code is
// made the thread's last error directly before the lookup, so that no other call can change it in
// between.
std::string textOf(Reason reason) {
#ifdef _WIN32
    if (reason.windowsCode != 0) {
        SetLastError(reason.windowsCode);
        return lastSystemErrorText();
    }
#endif
    return reason.linuxText;
}

constexpr Reason noSuchFile{"No such file or directory", 2, // ERROR_FILE_NOT_FOUND
                            ErrorKind::NotFound};
// Linux has one text for a missing file and a missing folder, but Windows has two codes, so a test
// must choose the reason that fits its path.
constexpr Reason noSuchFolder{"No such file or directory", 3, // ERROR_PATH_NOT_FOUND
                              ErrorKind::NotFound};

// Pieces are read ahead on a second thread: every byte must arrive once and in order, whatever
// the two threads' timing, and a caller that stops early must be able to.
TEST(ReadFileInPiecesTest, HandsOnEveryByteInOrder) {
    TempFolder folder;
    std::string bytes;
    // The numbers grow from entry to entry, starting "0", "7919,", "15838,", "23757", so a lost,
    // repeated or swapped piece changes the text. Every third entry ends in "\r\n", which must
    // arrive unconverted.
    for (std::size_t i = 0; bytes.size() < 1'300'000; ++i) { // five pieces and a part
        bytes += std::to_string(i * 7919) + (i % 3 == 0 ? "\r\n" : ",");
    }
    writeFile(folder / "long.igc", bytes);
    writeFile(folder / "short.igc", "HFDTE150701\r\n");
    std::vector<char> buffer; // kept from read to read, as a batch keeps it
    // Repeated to let the timing of the threads vary, and with the same buffer, so that bytes left
    // from an earlier run would show up.
    for (int run = 0; run < 30; ++run) {
        std::string read;
        ASSERT_TRUE(readFileInPieces(folder / "long.igc", buffer, [&read](std::string_view piece) {
            read += piece;
            return true;
        }));
        ASSERT_EQ(read.size(), bytes.size()) << "run " << run;
        // Compared inside ASSERT_TRUE so that a difference does not print both texts of 1.3
        // million characters.
        ASSERT_TRUE(read == bytes) << "run " << run;
    }
    std::string head;
    ASSERT_TRUE(readFileInPieces(folder / "long.igc", buffer, [&head](std::string_view piece) {
        head += piece;
        // Returning false ends the reading but is no error: the call still succeeds, and head
        // holds a beginning of the file that is shorter than the whole.
        return false;
    }));
    EXPECT_EQ(head, bytes.substr(0, head.size()));
    EXPECT_LT(head.size(), bytes.size());
    std::string small;
    // The buffer has just served a much longer file; only the 13 bytes of this one may be handed
    // on.
    ASSERT_TRUE(readFileInPieces(folder / "short.igc", buffer, [&small](std::string_view piece) {
        small += piece;
        return true;
    }));
    EXPECT_EQ(small, "HFDTE150701\r\n");
    const auto readFolder =
        readFileInPieces(folder.path().string(), buffer, [](std::string_view) { return true; });
    ASSERT_FALSE(readFolder);
    EXPECT_EQ(readFolder.error().kind, ErrorKind::IsFolder);
    const auto readMissing =
        readFileInPieces(folder / "none.igc", buffer, [](std::string_view) { return true; });
    ASSERT_FALSE(readMissing);
    EXPECT_EQ(readMissing.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(readMissing.error().path, folder / "none.igc");
}

TEST(ReadWholeFileTest, ReadsEveryByte) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 300000; ++i) {
        // Keeps the low eight bits of i * 7. As 7 is odd, any 256 steps in a row give each byte
        // value once, including zero and the line-end characters, so a read that stops at or
        // converts one of them fails.
        bytes += static_cast<char>(i * 7);
    }
    writeFile(folder / "log.igc", bytes);
    // The fallback text differs from both expected contents, so a failed read cannot pass for an
    // empty file in the check below.
    EXPECT_EQ(readWholeFile(folder / "log.igc").value_or("failed"), bytes);
    writeFile(folder / "empty.igc", "");
    EXPECT_EQ(readWholeFile(folder / "empty.igc").value_or("failed"), "");
}

#ifndef _WIN32
// A reader that asked only for as many bytes as the reported size would return nothing here. The
// newline at the end shows that the last line came through whole.
TEST(ReadWholeFileTest, ReadsFilesWhoseSizeTheSystemDoesNotTell) {
    const std::string text =
        readWholeFile("/proc/self/mountinfo").value_or(""); // its size reads as 0
    EXPECT_NE(text.find(" / "), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}
#endif

struct ReadFailure {
    const char* name;
    Reason reason;
};

class ReadFailureTest : public ::testing::TestWithParam<ReadFailure> {};

TEST_P(ReadFailureTest, NamesPathAndReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder.igc");
    // A plain file, so that "file/below" leads through something that is not a folder. Linux has
    // its own error for this, yet the kind must still be NotFound.
    writeFile(folder / "file", "x");
    const std::string path = folder / GetParam().name;
    const Result<std::string> read = readWholeFile(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, GetParam().reason.kind);
    EXPECT_EQ(read.error().path, path);
    EXPECT_EQ(read.error().text, textOf(GetParam().reason));
    // The message is put together from the path as the caller gave it, a colon and the reason.
    EXPECT_EQ(read.error().message(), path + ": " + textOf(GetParam().reason));
    // The other two readers must report the same kind for the same path, so callers can treat all
    // three alike.
    const auto prefix = readFilePrefix(path, 185);
    ASSERT_FALSE(prefix);
    EXPECT_EQ(prefix.error().kind, GetParam().reason.kind);
    const auto lines = readLogLines(path);
    ASSERT_FALSE(lines);
    EXPECT_EQ(lines.error().kind, GetParam().reason.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    ::testing::Values(ReadFailure{"missing.igc", noSuchFile},
                      ReadFailure{"folder.igc", {"is a folder", 0, ErrorKind::IsFolder}},
                      ReadFailure{"file/below", {"Not a directory", 3, ErrorKind::NotFound}}));

TEST(ReadFilePrefixTest, StopsAtCountOrEnd) {
    TempFolder folder;
    // The file has 201 bytes: a limit of 185 cuts it, 1000 goes past its end and gives all 201,
    // and 0 gives an empty result rather than an error.
    writeFile(folder / "t.ovl", std::string(200, 'a') + "b");
    EXPECT_EQ(readFilePrefix(folder / "t.ovl", 185)->size(), 185u);
    EXPECT_EQ(readFilePrefix(folder / "t.ovl", 1000)->size(), 201u);
    EXPECT_EQ(readFilePrefix(folder / "t.ovl", 0)->size(), 0u);
}

TEST(AtomicFileSinkTest, CommitMakesTheWholeFileAppearWithUsualPermissions) {
    TempFolder folder;
    const std::string target = folder / "out.ovl";
#ifndef _WIN32
    // Fixes the umask so that the mode expected below does not depend on who runs the test. It is
    // set before the sink exists, so it holds whenever the sink creates its file.
    const mode_t mask = umask(022);
#endif
    {
        AtomicFileSink sink(target);
        ASSERT_FALSE(sink.failed()) << sink.failure();
        write(sink, "header");
        write(sink, "points");
        // Nothing under the target's name yet; the temporary file is hidden.
        EXPECT_FALSE(std::filesystem::exists(target));
        ASSERT_EQ(namesIn(folder.path()).size(), 1u);
        EXPECT_EQ(namesIn(folder.path())[0][0], '.');
        ASSERT_TRUE(sink.commit()) << sink.failure();
    }
    EXPECT_EQ(readFile(target), "headerpoints");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.ovl"});
#ifndef _WIN32
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u); // 0666 less the umask, not a private 0600
#endif
}

TEST(AtomicFileSinkTest, WithoutCommitNothingChanges) {
    TempFolder folder;
    const std::string target = folder / "out.ovl";
    writeFile(target, "older");
    {
        // The inner block ends the sink's life without a commit, and its destructor has to remove
        // the temporary file before the folder is listed.
        AtomicFileSink sink(target);
        write(sink, "half a file");
    }
    EXPECT_EQ(readFile(target), "older");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.ovl"});
}

TEST(AtomicFileSinkTest, CommitReplacesAnOlderFile) {
    TempFolder folder;
    const std::string target = folder / "out.ovl";
    writeFile(target, "older");
    AtomicFileSink sink(target);
    write(sink, "newer");
    ASSERT_TRUE(sink.commit()) << sink.failure();
    EXPECT_EQ(readFile(target), "newer");
}

TEST(AtomicFileSinkTest, CommitWithoutReplacingLeavesAnExistingFile) {
    TempFolder folder;
    const std::string target = folder / "out.ovl";
    AtomicFileSink sink(target);
    write(sink, "newer");
    // Created after the sink was opened, so a check for the target made only at construction would
    // miss it. The decision has to fall at the commit.
    writeFile(target, "appeared meanwhile");
    const Result<void> committed = sink.commitWithoutReplacing();
    ASSERT_FALSE(committed);
    EXPECT_EQ(committed.error().kind, ErrorKind::Exists);
    EXPECT_TRUE(sink.targetExists());
    EXPECT_TRUE(sink.failed());
    EXPECT_EQ(readFile(target), "appeared meanwhile");
    // The sink is still alive here, so the failed commit itself must have removed the temporary
    // file.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.ovl"});

    AtomicFileSink fresh(folder / "new.ovl");
    write(fresh, "first");
    ASSERT_TRUE(fresh.commitWithoutReplacing()) << fresh.failure();
    // After a successful commit the file does exist; targetExists tells whether an existing target
    // was what stopped the commit.
    EXPECT_FALSE(fresh.targetExists());
    EXPECT_EQ(readFile(folder / "new.ovl"), "first");
}

TEST(AtomicFileSinkTest, MissingFolderFailsAtOnceWithTheReason) {
    TempFolder folder;
    const std::string target = folder / "no/such/folder/out.ovl";
    AtomicFileSink sink(target);
    // Known before the first write, so a caller can give up without producing any data.
    EXPECT_TRUE(sink.failed());
    EXPECT_EQ(sink.failure(), textOf(noSuchFolder));
    write(sink, "ignored"); // writes after a failure are dropped, not crashes
    const Result<void> committed = sink.commit();
    ASSERT_FALSE(committed);
    EXPECT_EQ(sink.failure(), textOf(noSuchFolder)); // the first reason stays
    // The user's own path, not the temporary file's.
    EXPECT_EQ(committed.error().path, target);
    EXPECT_EQ(committed.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(committed.error().text, textOf(noSuchFolder));
}

#ifndef _WIN32
// The mask 07777 keeps the set-id and sticky bits as well as the permissions. A path that cannot
// be read gives 0, which matches none of the modes expected here.
mode_t modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// With an error code given, read_symlink returns an empty path instead of throwing, so a link that
// was replaced by a plain file shows up as a difference.
std::string linkTargetOf(const std::string& path) {
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
}

// A target reached through links, and what writing it must do. Paths are below a fresh folder;
// a link's target beginning with "@/" is made absolute within that folder.
struct LinkedTarget {
    const char* what;
    // Pairs of the link's path and its target, both as written in the cases below.
    std::vector<std::pair<const char*, const char*>> links;
    const char* existing; // a file with mode 0640 there before, or null
    const char* written;  // the file that gets the bytes, or null when the sink fails
    // The text expected when written is null, otherwise unused.
    const char* failure;
};

// GoogleTest finds this by the type's namespace and prints the description instead of the object's
// raw bytes.
void PrintTo(const LinkedTarget& target, std::ostream* out) {
    *out << target.what;
}

class AtomicFileSinkLinkTest : public ::testing::TestWithParam<LinkedTarget> {};

TEST_P(AtomicFileSinkLinkTest, WritesTheFileBehindTheLinkAndKeepsTheLink) {
    const LinkedTarget& c = GetParam();
    TempFolder folder;
    std::filesystem::create_directories(folder / "out");
    std::filesystem::create_directories(folder / "files");
    const mode_t mask = umask(022);
    std::vector<std::pair<std::string, std::string>> links;
    for (const auto& [from, to] : c.links) {
        std::string target = to;
        if (target.rfind("@/", 0) == 0) {
            target = folder / target.substr(2);
        }
        // symlink does not look at the target, so links to nothing and loops can be made like any
        // others.
        ASSERT_EQ(symlink(target.c_str(), (folder / from).c_str()), 0);
        links.emplace_back(folder / from, target);
    }
    if (c.existing != nullptr) {
        writeFile(folder / c.existing, "older");
        // Mode 0640 differs from the 0644 a new file gets under umask 022, so the check at the end
        // can tell a kept mode from a fresh one.
        std::filesystem::permissions(folder / c.existing, std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write |
                                                              std::filesystem::perms::group_read);
    }
    {
        AtomicFileSink sink(folder / "out/o.ovl");
        write(sink, "newer");
        const bool committed = sink.commit().ok();
        if (c.written != nullptr) {
            ASSERT_TRUE(committed) << sink.failure();
            // Asked only after the commit, as equivalent needs the file to exist, and in the case
            // of a link to nothing it appears just then. It compares the files themselves, so the
            // spelling of the path does not matter.
            EXPECT_TRUE(std::filesystem::equivalent(sink.writtenPath(), folder / c.written))
                << sink.writtenPath();
        } else {
            EXPECT_FALSE(committed);
            EXPECT_EQ(sink.failure(), c.failure);
        }
    }
    umask(mask);
    for (const auto& [from, to] : links) {
        EXPECT_EQ(linkTargetOf(from), to) << from << " is no longer the same link";
    }
    if (c.written != nullptr) {
        EXPECT_EQ(readFile(folder / c.written), "newer");
        EXPECT_EQ(modeOf(folder / c.written), c.existing != nullptr ? 0640u : 0644u);
    }
    if (c.existing != nullptr && c.written == nullptr) {
        EXPECT_EQ(readFile(folder / c.existing), "older");
    }
    // No temporary file is left behind in either folder.
    for (const char* sub : {"out", "files"}) {
        for (const std::string& name : namesIn(folder / sub)) {
            EXPECT_NE(name[0], '.') << sub << "/" << name;
        }
    }
}

// A relative target counts from the folder of its own link: out/step.ovl with "../files/real.ovl"
// leads to files/real.ovl. A missing last part is created behind the link, but a missing folder is
// not, and a loop ends in the system's error.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileSinkLinkTest,
    ::testing::Values(LinkedTarget{"relative link to a file in another folder",
                                   {{"out/o.ovl", "../files/real.ovl"}},
                                   "files/real.ovl",
                                   "files/real.ovl",
                                   nullptr},
                      LinkedTarget{
                          "absolute link to a relative link",
                          {{"out/o.ovl", "@/out/step.ovl"}, {"out/step.ovl", "../files/real.ovl"}},
                          "files/real.ovl",
                          "files/real.ovl",
                          nullptr},
                      LinkedTarget{"link to nothing yet, in a folder that exists",
                                   {{"out/o.ovl", "../files/new.ovl"}},
                                   nullptr,
                                   "files/new.ovl",
                                   nullptr},
                      LinkedTarget{"link into a missing folder",
                                   {{"out/o.ovl", "../gone/new.ovl"}},
                                   nullptr,
                                   nullptr,
                                   "No such file or directory"},
                      LinkedTarget{"loop of links",
                                   {{"out/o.ovl", "p.ovl"}, {"out/p.ovl", "o.ovl"}},
                                   nullptr,
                                   nullptr,
                                   "Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<LinkedTarget>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "loop of links" becomes
        // "loop_of_links". The descriptions must stay distinct after this, as test names may not
        // repeat. The cast is needed because isalnum is undefined for negative values.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(AtomicFileSinkTest, ReplacedFileKeepsItsPermissionBitsButNoSetId) {
    TempFolder folder;
    const std::string target = folder / "out.ovl";
    const mode_t mask = umask(022);
    for (const mode_t mode : {0640u, 0600u, 0664u, 0755u, 04750u}) {
        writeFile(target, "older");
        // chmod ignores the umask, so 0664 is really set, and it must survive although a new file
        // would get 0644. For 04750 the expected mode is 04750 & 0777 = 0750: the set-user-id bit
        // must not pass to new contents.
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        AtomicFileSink sink(target);
        write(sink, "newer");
        ASSERT_TRUE(sink.commit()) << sink.failure();
        EXPECT_EQ(readFile(target), "newer");
        EXPECT_EQ(modeOf(target), mode & 0777) << std::oct << mode;
    }
    umask(mask);
}

// The new contents are a new file that would belong to root, so owner and group have to be carried
// over. Without that, mode 0640 would let a different group read it and shut out the former owner.
TEST(AtomicFileSinkTest, RootKeepsTheReplacedFilesOwnerAndGroup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    TempFolder folder;
    const std::string target = folder / "out.ovl";
    writeFile(target, "older");
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    AtomicFileSink sink(target);
    write(sink, "newer");
    ASSERT_TRUE(sink.commit()) << sink.failure();
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFileSinkTest, CommitWithoutReplacingLeavesALinkAlone) {
    TempFolder folder;
    writeFile(folder / "real.ovl", "older");
    ASSERT_EQ(symlink("real.ovl", (folder / "linked.ovl").c_str()), 0);
    // A link to nothing still takes up the name. An existence check that follows links would call
    // this target free.
    ASSERT_EQ(symlink("nothing.ovl", (folder / "dangling.ovl").c_str()), 0);
    for (const char* name : {"linked.ovl", "dangling.ovl"}) {
        AtomicFileSink sink(folder / name);
        write(sink, "newer");
        EXPECT_FALSE(sink.commitWithoutReplacing()) << name;
        EXPECT_TRUE(sink.targetExists()) << name;
        EXPECT_EQ(sink.failure(), "File exists");
    }
    EXPECT_EQ(readFile(folder / "real.ovl"), "older");
    EXPECT_EQ(linkTargetOf(folder / "linked.ovl"), "real.ovl");
    EXPECT_EQ(linkTargetOf(folder / "dangling.ovl"), "nothing.ovl");
    // Neither a temporary file nor "nothing.ovl" may be there; the latter would mean that the
    // commit wrote through the dangling link.
    EXPECT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{"dangling.ovl", "linked.ovl", "real.ovl"}));
}

#endif

#ifndef _WIN32
// A tiny RAM file system that fills up; only root may mount one.
class FullDiskTest : public ::testing::Test {
protected:
    // Mounts the small file system over the temporary folder, so everything the test writes there
    // counts against its 24 KiB. When the mount fails the test body is skipped, but TearDown still
    // runs.
    void SetUp() override {
        if (mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=24k") != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); a full disk needs root";
        }
        mounted = true;
    }
    // Unmounts before the folder member is destroyed, because a directory cannot be removed while
    // something is mounted on it.
    void TearDown() override {
        if (mounted) {
            umount(folder.path().c_str());
        }
    }
    TempFolder folder;
    // Set only after a successful mount, so that TearDown does not try to undo one that never
    // happened.
    bool mounted = false;
};

TEST_F(FullDiskTest, FailureKeepsTheOlderFileAndLeavesNoPartialOne) {
    const std::string target = folder / "out.ovl";
    writeFile(target, "older");
    {
        AtomicFileSink sink(target);
        const std::string block(4096, 'p');
        // 16 blocks of 4096 bytes make 65536, well over the 24576 available, so space runs out
        // inside the loop and the remaining writes meet a sink that has already failed.
        for (int i = 0; i < 16; ++i) {
            write(sink, block);
        }
        EXPECT_TRUE(sink.failed());
        EXPECT_EQ(sink.failure(), "No space left on device");
        // The commit must refuse and return the error of the earlier write; committing the part
        // that did fit would replace the older file with a truncated one.
        const Result<void> committed = sink.commit();
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.error().kind, ErrorKind::DiskFull);
        EXPECT_EQ(committed.error().message(), target + ": No space left on device");
    }
    EXPECT_EQ(readFile(target), "older");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.ovl"});
}

#endif

} // namespace
} // namespace flugweg::platform
