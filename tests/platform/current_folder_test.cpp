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
constexpr const char* rootFolder = "C:\\";
constexpr const char* missingFolder = "C:\\nonexistent-flugweg-folder";
// Windows and Wine word their messages differently: the text of the error the system gives.
std::string missingFolderReason() {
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
    void TearDown() override {
        std::string reason;
        setCurrentFolder(saved, reason);
    }
    std::string saved = currentFolder();
};

TEST_F(CurrentFolderTest, SetThenReadBackEndsWithSeparator) {
    flugweg::testing::TempFolder folder;
    const std::string real = std::filesystem::canonical(folder.path()).string();
    std::string reason;
    ASSERT_TRUE(setCurrentFolder(real, reason)) << reason;
    EXPECT_EQ(currentFolder(), real + pathSeparator);
    ASSERT_TRUE(setCurrentFolder(rootFolder, reason)) << reason;
    EXPECT_EQ(currentFolder(), rootFolder); // the root keeps its one separator
}

TEST_F(CurrentFolderTest, FailureGivesTheReasonAndKeepsTheFolder) {
    const std::string before = currentFolder();
    std::string reason;
    EXPECT_FALSE(setCurrentFolder(missingFolder, reason));
    EXPECT_EQ(reason, missingFolderReason());
    EXPECT_EQ(currentFolder(), before);
}

#ifndef _WIN32 // SetCurrentDirectoryA takes no path longer than MAX_PATH, the first buffer tried
TEST_F(CurrentFolderTest, LongPathsAreReadWhole) {
    flugweg::testing::TempFolder folder;
    std::filesystem::path deep = std::filesystem::canonical(folder.path());
    for (int i = 0; i < 12; ++i) {
        deep /= std::string(40, static_cast<char>('a' + i));
    }
    std::filesystem::create_directories(deep);
    std::string reason;
    ASSERT_TRUE(setCurrentFolder(deep.string(), reason)) << reason;
    EXPECT_EQ(currentFolder(), deep.string() + "/"); // longer than the first buffer tried
}
#endif

} // namespace
} // namespace flugweg::platform
