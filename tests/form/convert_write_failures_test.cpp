// Outputs that cannot be written: a target folder that cannot be entered, a target that cannot
// be replaced and a read-only folder. Each is reported (the system's reason in German where the
// window knows it), leaves nothing partial behind, keeps its entry listed for another try,
// unselected, and lets the batch go on.
#include "form_fixture.h"
#include "support/converter_process.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace flugweg {
using testing::FormFixture;
using testing::namesIn;
using Kind = testing::Shown::Kind;

namespace {

// Set in the copy of this program that the read-only case runs as an unprivileged user.
constexpr const char* unprivilegedRun = "FLUGWEG_TEST_UNPRIVILEGED";

TEST(ConvertWriteFailures, RefusedFolderChangeIsReported) {
    // A target in a folder that does not exist: the folder cannot be entered.
    FormFixture f;
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    f.fillList(logs, {0, 1});
    f.view.setNextSaveAnswer(f.path("no/such/folder/a.ovl"));
    f.view.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();

    EXPECT_EQ(f.view.texts(Kind::Error), std::vector<std::string>{logs[0]});
    EXPECT_FALSE(std::filesystem::exists(f.path("no")));
    EXPECT_EQ(f.listed(), std::vector<std::string>{logs[0]});
    EXPECT_TRUE(f.selected().empty());
    EXPECT_TRUE(std::filesystem::exists(f.path("b.ovl")));
}

TEST(ConvertWriteFailures, OutputThatCannotReplaceItsTarget) {
    // The chosen name is taken by a folder with files in it: the finished output cannot be put in
    // its place, whoever runs the test.
    FormFixture f;
    const std::string target = f.path("out/taken.ovl");
    f.write("out/taken.ovl/inside", "kept");
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    f.fillList(logs, {0, 1});
    f.view.setNextSaveAnswer(target);
    f.view.setNextSaveAnswer(f.path("out/b.ovl"));
    f.convert();

    const auto errors = f.view.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].starts_with(target + '\n')) << errors[0];
    EXPECT_GT(errors[0].size(), target.size() + 1);
    EXPECT_EQ(testing::readFile(f.path("out/taken.ovl/inside")), "kept");
    EXPECT_EQ(namesIn(f.path("out")), (std::vector<std::string>{"b.ovl", "taken.ovl"}));
    EXPECT_EQ(f.listed(), std::vector<std::string>{logs[0]});
    EXPECT_TRUE(f.selected().empty());
}

TEST(ConvertWriteFailures, ReadOnlyTargetFolder) {
    if (geteuid() == 0 && std::getenv(unprivilegedRun) == nullptr) {
        // Root writes anywhere, so this case runs again as user 65534 from a copy of this program
        // that user may run.
        const testing::TempFolder copyFolder;
        const std::string program = copyFolder / "form_tests";
        std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), program);
        using std::filesystem::perms;
        std::filesystem::permissions(program,
                                     perms::owner_all | perms::others_read | perms::others_exec);
        const std::string command = "cd '" + copyFolder.path().string() + "' && " +
                                    unprivilegedRun + "=1 HOME='" + copyFolder.path().string() +
                                    "' setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                                    program +
                                    "' --gtest_filter=ConvertWriteFailures.ReadOnlyTargetFolder "
                                    "2>&1";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, child) != nullptr) {
            output += buffer;
        }
        const int status = pclose(child);
        if (output.find("setpriv: not found") != std::string::npos) {
            GTEST_SKIP() << "setpriv is not available, and root ignores the folder's permissions";
        }
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }

    FormFixture f;
    const std::string folder = f.path("locked");
    const std::string older = f.write("locked/010715.ovl", "an older overlay");
    const std::vector<std::string> logs{f.write("a.igc", testing::fixLog("HFDTE150701", {1, 2})),
                                        f.write("b.igc", testing::fixLog("HFDTE160701", {1, 2}))};
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    ASSERT_NE(access(folder.c_str(), W_OK), 0) << "the folder must not be writable for this test";
    f.fillList(logs, {0, 1});
    f.view.setNextSaveAnswer(older); // replacing it was confirmed in the dialog
    f.view.setNextSaveAnswer(f.path("b.ovl"));
    f.convert();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    EXPECT_EQ(f.view.texts(Kind::Error), std::vector<std::string>{older + "\nKeine Berechtigung"});
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"010715.ovl"});
    EXPECT_EQ(testing::readFile(older), "an older overlay");
    EXPECT_TRUE(std::filesystem::exists(f.path("b.ovl")));
    EXPECT_EQ(f.listed(), std::vector<std::string>{logs[0]});
    EXPECT_TRUE(f.selected().empty());
}

} // namespace
} // namespace flugweg
