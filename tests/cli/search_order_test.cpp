// The order and filters of the folder search, seen through the real program.

#include "support/converter_process.h"
#include "support/igc_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace flugweg::testing {
namespace {

class SearchOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(folder / "in/template.ovl", templateBytes());
        // Each log its own day, so that every output has a name of its own.
        const std::vector<std::pair<const char*, const char*>> logs{
            {"b.igc", "010115"},      {"A.IGC", "020115"},        {".hidden.igc", "030115"},
            {"Sub0/y.igc", "040115"}, {"Sub0/x.igc", "050115"},   {"Sub0/deeper/w.igc", "060115"},
            {"sub1/z.igc", "070115"}, {"_under/u.igc", "080115"}, {".backup/v.igc", "090115"},
            {"notes.txt", "110115"}};
        for (const auto& [name, date] : logs) {
            writeFile(folder / (std::string("in/flights/") + name), igcLog(date));
        }
        writeFile(folder / "in/elsewhere/q.igc", igcLog("100115"));
        const std::string flights = folder / "in/flights";
        ASSERT_EQ(mkfifo((flights + "/pipe.igc").c_str(), 0600), 0);
        ASSERT_EQ(symlink("b.igc", (flights + "/link.igc").c_str()), 0);
        ASSERT_EQ(symlink("gone.igc", (flights + "/broken.igc").c_str()), 0);
        ASSERT_EQ(symlink("../elsewhere", (flights + "/linked").c_str()), 0);
        // A loop back up to Sub0, and a second way into Sub0 after Sub0 itself.
        ASSERT_EQ(symlink("..", (flights + "/Sub0/deeper/back").c_str()), 0);
        ASSERT_EQ(symlink("Sub0", (flights + "/zz-again").c_str()), 0);
        std::filesystem::create_directories(folder / "in/flights/folder.igc");
        std::filesystem::create_directories(folder / "out");
    }

    ConverterRun run(std::vector<std::string> args) {
        std::vector<std::string> all{"-t", folder / "in/template.ovl", "-o", "../out"};
        all.insert(all.end(), args.begin(), args.end());
        return runConverter(all, folder / "in");
    }

    TempFolder folder;
};

TEST_F(SearchOrderTest, ConvertsOwnFilesFirstThenSubfoldersInNameOrder) {
    const ConverterRun result = run({"flights"});
    ASSERT_EQ(result.status, 0) << result.err;
    // .hidden (listed), A before b whatever the case, the linked folder where its name stands,
    // Sub0 before sub1, "_" after the letters; .backup, the pipe, the broken link and the folder
    // named .igc are out, and the loop and the second link to Sub0 add nothing.
    EXPECT_EQ(result.outLines(), (std::vector<std::string>{
                                     "../out/150103.ovl", "../out/150102.ovl", "../out/150101.ovl",
                                     "../out/150101-2.ovl", "../out/150110.ovl",
                                     "../out/150105.ovl", "../out/150104.ovl", "../out/150106.ovl",
                                     "../out/150107.ovl", "../out/150108.ovl"}));
    EXPECT_EQ(result.err, "10 converted, 0 failed, 0 skipped\n"); // no progress line off a terminal
}

TEST_F(SearchOrderTest, ListNamesEachLogAndItsOutputAndWritesNothing) {
    const ConverterRun result = run({"--list", "flights"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        result.outLines(),
        (std::vector<std::string>{
            "flights/.hidden.igc -> ../out/150103.ovl", "flights/A.IGC -> ../out/150102.ovl",
            "flights/b.igc -> ../out/150101.ovl", "flights/link.igc -> ../out/150101-2.ovl",
            "flights/linked/q.igc -> ../out/150110.ovl", "flights/Sub0/x.igc -> ../out/150105.ovl",
            "flights/Sub0/y.igc -> ../out/150104.ovl",
            "flights/Sub0/deeper/w.igc -> ../out/150106.ovl",
            "flights/sub1/z.igc -> ../out/150107.ovl",
            "flights/_under/u.igc -> ../out/150108.ovl"}));
    EXPECT_EQ(result.err, "10 to convert, 0 failed, 0 skipped\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "out"));
}

TEST_F(SearchOrderTest, FilesComeInTheOrderGivenAndFoldersWhereTheyStand) {
    const ConverterRun result =
        run({"--list", "flights/sub1/z.igc", "flights/Sub0", "flights/A.IGC"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.outLines(),
              (std::vector<std::string>{"flights/sub1/z.igc -> ../out/150107.ovl",
                                        "flights/Sub0/x.igc -> ../out/150105.ovl",
                                        "flights/Sub0/y.igc -> ../out/150104.ovl",
                                        "flights/Sub0/deeper/w.igc -> ../out/150106.ovl",
                                        "flights/A.IGC -> ../out/150102.ovl"}));
}

TEST_F(SearchOrderTest, MaskWidensTheSearchAndTheExtensionTestSkipsWithANote) {
    const ConverterRun masked = run({"--list", "--mask", "?.IGC", "flights"});
    ASSERT_EQ(masked.status, 0) << masked.err;
    EXPECT_EQ(masked.outLines(),
              (std::vector<std::string>{"flights/A.IGC -> ../out/150102.ovl",
                                        "flights/b.igc -> ../out/150101.ovl",
                                        "flights/linked/q.igc -> ../out/150110.ovl",
                                        "flights/Sub0/x.igc -> ../out/150105.ovl",
                                        "flights/Sub0/y.igc -> ../out/150104.ovl",
                                        "flights/Sub0/deeper/w.igc -> ../out/150106.ovl",
                                        "flights/sub1/z.igc -> ../out/150107.ovl",
                                        "flights/_under/u.igc -> ../out/150108.ovl"}));

    // "*.*" finds the notes too; the conversion passes them over and says so.
    const ConverterRun result = run({"--mask", "*.*", "flights"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.outLines().size(), 10u);
    EXPECT_NE(result.err.find("flights/notes.txt: skipped"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("10 converted, 0 failed, 1 skipped"), std::string::npos)
        << result.err;
}

} // namespace
} // namespace flugweg::testing
