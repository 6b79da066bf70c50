/*
 * Changes the process's current folder and reads it back, checking the closing separator, the
 * error for a missing folder and paths of great length. The current folder belongs to the whole
 * process, so the fixture saves it before each test and puts it back afterwards.
 */
#include "platform/current_folder.h"
#include "platform/paths.h"
#include "platform/system_error_text.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace flugweg::platform {
namespace {

#ifdef _WIN32
// Already ends with its separator, so reading it back must not add a second.
constexpr const char* rootFolder = "C:\\";
constexpr const char* missingFolder = "C:\\nonexistent-flugweg-folder";
// Windows and Wine word their messages differently: the text of the error the system gives.
std::string missingFolderReason() {
    // The text is made from the thread's last error, so no other system call may come between
    // these two lines.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return lastSystemErrorText();
}
#else
constexpr const char* rootFolder = "/";
constexpr const char* missingFolder = "/nonexistent-flugweg-folder";
std::string missingFolderReason() {
    return "No such file or directory";
}
#endif

class CurrentFolderTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(setCurrentFolder(saved)); }
    // Read while the fixture is constructed, before the test body can move elsewhere.
    std::string saved = currentFolder().value_or("");
};

TEST_F(CurrentFolderTest, SetThenReadBackEndsWithSeparator) {
    flugweg::testing::TempFolder folder;
    // The system reports the resolved path, so links in the temporary path must be resolved before
    // comparing.
    const std::string real = std::filesystem::canonical(folder.path()).string();
    const Result<void> entered = setCurrentFolder(real);
    ASSERT_TRUE(entered) << entered.error().message();
    EXPECT_EQ(currentFolder().value_or(""), real + pathSeparator);
    // Also leaves the temporary folder before its object goes out of scope.
    ASSERT_TRUE(setCurrentFolder(rootFolder));
    EXPECT_EQ(currentFolder().value_or(""), rootFolder); // the root keeps its one separator
}

TEST_F(CurrentFolderTest, FailureGivesTheReasonAndKeepsTheFolder) {
    const std::string before = currentFolder().value_or("");
    const Result<void> entered = setCurrentFolder(missingFolder);
    ASSERT_FALSE(entered);
    EXPECT_EQ(entered.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(entered.error().path, missingFolder);
    EXPECT_EQ(entered.error().text, missingFolderReason());
    EXPECT_EQ(currentFolder().value_or(""), before);
}

#ifndef _WIN32 // SetCurrentDirectoryW takes no path longer than MAX_PATH, the first buffer tried
TEST_F(CurrentFolderTest, LongPathsAreReadWhole) {
    flugweg::testing::TempFolder folder;
    std::filesystem::path deep = std::filesystem::canonical(folder.path());
    // Twelve names of 40 characters, each with a separator, add 492 characters, while each name
    // stays within usual name limits.
    for (int i = 0; i < 12; ++i) {
        deep /= std::string(40, static_cast<char>('a' + i));
    }
    std::filesystem::create_directories(deep);
    ASSERT_TRUE(setCurrentFolder(deep.string()));
    EXPECT_EQ(currentFolder().value_or(""),
              deep.string() + "/"); // longer than the first buffer tried
}
#endif

} // namespace
} // namespace flugweg::platform
