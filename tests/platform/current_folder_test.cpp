#include "platform/current_folder.h"

#include "platform/temp_folder.h"

#include <gtest/gtest.h>

namespace flugweg::platform {
namespace {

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
    EXPECT_EQ(currentFolder(), real + "/");
    ASSERT_TRUE(setCurrentFolder("/", reason)) << reason;
    EXPECT_EQ(currentFolder(), "/"); // the root keeps its one separator
}

TEST_F(CurrentFolderTest, FailureGivesTheReasonAndKeepsTheFolder) {
    const std::string before = currentFolder();
    std::string reason;
    EXPECT_FALSE(setCurrentFolder("/nonexistent-flugweg-folder", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_EQ(currentFolder(), before);
}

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

} // namespace
} // namespace flugweg::platform
