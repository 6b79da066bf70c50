// Output names: the date, never overwriting silently, the fallback for logs without a date.

#include "support/converter_process.h"
#include "support/igc_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flugweg::testing {
namespace {

// Runs the converter on small logs and checks the names it prints against the files it leaves on
// disk. GoogleTest builds a new fixture for every test, so each starts from the same folder: a
// template, three logs of one day, two without a date, and an out/150701.ovl that already takes
// that day's first name. Some tests add files or links before the run, because the numbers they
// expect depend on what lies in the output folder.
class NamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(folder / "template.ovl", templateBytes());
        // The date is ddmmyy and the output name turns it round: 010715 becomes 150701. The fix
        // counts 30, 40 and 50 make overlays of different sizes, which is how a test tells whose
        // conversion a name holds.
        writeFile(folder / "one.igc", igcLog("010715", 30));
        writeFile(folder / "two.igc", igcLog("010715", 40));
        writeFile(folder / "three.igc", igcLog("010715", 50));
        writeFile(folder / "Undated.IGC", igcLog(""));
        writeFile(folder / "dotted.", igcLog(""));
        writeFile(folder / "out/150701.ovl", "older");
    }

    ConverterRun run(std::vector<std::string> args) {
        std::vector<std::string> all{"-t", "template.ovl", "-o", "out"};
        all.insert(all.end(), args.begin(), args.end());
        return runConverter(all, folder.path());
    }

    TempFolder folder;
};

TEST_F(NamingTest, TakenNamesGetTheNextFreeNumber) {
    // A gap in the taken numbers: 150701 and 150701-3 exist, so the first log gets -2, the second
    // must step over -3 to -4, and the third gets -5.
    writeFile(folder / "out/150701-3.ovl", "also older");
    const ConverterRun result = run({"one.igc", "two.igc", "three.igc", "Undated.IGC", "dotted."});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.outLines(),
              (std::vector<std::string>{"out/150701-2.ovl", "out/150701-4.ovl", "out/150701-5.ovl",
                                        "out/Undated.ovl", "out/dotted.ovl"}));
    EXPECT_EQ(readFile(folder / "out/150701.ovl"), "older");
    EXPECT_EQ(readFile(folder / "out/150701-3.ovl"), "also older");
    // Each name holds its own log's conversion: a longer log, a longer file.
    EXPECT_LT(std::filesystem::file_size(folder / "out/150701-2.ovl"),
              std::filesystem::file_size(folder / "out/150701-4.ovl"));
    EXPECT_LT(std::filesystem::file_size(folder / "out/150701-4.ovl"),
              std::filesystem::file_size(folder / "out/150701-5.ovl"));

    // A second run takes none of the first run's names.
    const ConverterRun again = run({"one.igc"});
    ASSERT_EQ(again.status, 0) << again.err;
    // By now -2 to -5 are all on disk, so the same log gets -6.
    EXPECT_EQ(again.outLines(), std::vector<std::string>{"out/150701-6.ovl"});
}

TEST_F(NamingTest, OverwriteReplacesFilesOnDiskButKeepsTheRunsOwnOutputsApart) {
    const ConverterRun result = run({"--overwrite", "one.igc", "two.igc"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Files on disk no longer count as taken, but names given out in this run do, so the second
    // log of the day still moves on to -2.
    EXPECT_EQ(result.outLines(), (std::vector<std::string>{"out/150701.ovl", "out/150701-2.ovl"}));
    EXPECT_NE(readFile(folder / "out/150701.ovl"), "older");
    EXPECT_LT(std::filesystem::file_size(folder / "out/150701.ovl"),
              std::filesystem::file_size(folder / "out/150701-2.ovl"));

    // Run again: the same names, replaced in place, nothing new.
    const ConverterRun again = run({"--overwrite", "one.igc", "two.igc"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.outLines(), result.outLines());
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "out")) {
        ++files;
    }
    EXPECT_EQ(files, 2u);
}

// Follows links, and gives 0 when the file cannot be read, which no expected mode equals.
unsigned modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(NamingTest, OverwriteWritesThroughALinkAndKeepsPermissions) {
    // The pilot's own arrangement: the name in out/ links to the file Karvo opens, and the
    // files are readable by the group only.
    std::filesystem::remove(folder / "out/150701.ovl");
    writeFile(folder / "karvo/flight.ovl", "older");
    ASSERT_EQ(chmod((folder / "karvo/flight.ovl").c_str(), 0640), 0);
    // The target is relative to the link's own folder, out/. symlink fails on an existing name, so
    // the fixture's file has to be removed first.
    ASSERT_EQ(symlink("../karvo/flight.ovl", (folder / "out/150701.ovl").c_str()), 0);
    writeFile(folder / "out/150701-2.ovl", "older");
    ASSERT_EQ(chmod((folder / "out/150701-2.ovl").c_str(), 0640), 0);

    const ConverterRun result = run({"--overwrite", "one.igc", "two.igc"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.outLines(), (std::vector<std::string>{"out/150701.ovl", "out/150701-2.ovl"}));
    // Throws if the name is no longer a link, as after a rename over it.
    EXPECT_EQ(std::filesystem::read_symlink(folder / "out/150701.ovl"), "../karvo/flight.ovl");
    EXPECT_EQ(modeOf(folder / "karvo/flight.ovl"), 0640u);
    EXPECT_EQ(modeOf(folder / "out/150701-2.ovl"), 0640u);

    // The bytes of the same run into an empty folder; no temporary file left anywhere.
    std::filesystem::create_directory(folder / "fresh");
    // Calls runConverter directly, since run() would add -o out.
    const ConverterRun fresh =
        runConverter({"-t", "template.ovl", "-o", "fresh", "one.igc", "two.igc"}, folder.path());
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(readFile(folder / "karvo/flight.ovl"), readFile(folder / "fresh/150701.ovl"));
    EXPECT_EQ(readFile(folder / "out/150701-2.ovl"), readFile(folder / "fresh/150701-2.ovl"));
    // Both folders, as a temporary file could lie beside the link or beside its target.
    for (const char* sub : {"out", "karvo"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder / sub)) {
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        }
    }
}

TEST_F(NamingTest, ListShowsTheNamesARunWouldTake) {
    const std::vector<std::string> logs{"one.igc", "two.igc", "Undated.IGC"};
    std::vector<std::string> listArgs{"--list"};
    listArgs.insert(listArgs.end(), logs.begin(), logs.end());
    // Listing comes first: had it written files, the conversion after it would get higher numbers
    // and the lines would differ.
    const ConverterRun listed = run(listArgs);
    ASSERT_EQ(listed.status, 0) << listed.err;
    const ConverterRun converted = run(logs);
    ASSERT_EQ(converted.status, 0) << converted.err;
    ASSERT_EQ(listed.outLines().size(), converted.outLines().size());
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(listed.outLines()[i], logs[i] + " -> " + converted.outLines()[i]);
    }
}

TEST_F(NamingTest, DateLineFarDownIsFoundByListToo) {
    // The date line after 100 KB of other lines: --list reads past its first look at the head.
    std::string log = igcLog("", 3000);
    // A fix line is 37 bytes, so 3000 of them put this line about 111,000 bytes down. Missing it
    // would give the log's own name, late.ovl.
    log += "HFDTE240815\r\n";
    writeFile(folder / "late.igc", log);
    const ConverterRun listed = run({"--list", "late.igc"});
    EXPECT_EQ(listed.outLines(), std::vector<std::string>{"late.igc -> out/150824.ovl"});
}

TEST_F(NamingTest, DefaultOutputFolderIsTheCurrentOne) {
    const ConverterRun result = runConverter({"-t", "template.ovl", "one.igc"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    // No number here: the 150701.ovl in out/ does not take the name in another folder.
    EXPECT_EQ(result.outLines(), std::vector<std::string>{"150701.ovl"});
    EXPECT_TRUE(std::filesystem::exists(folder / "150701.ovl"));
}

} // namespace
} // namespace flugweg::testing
