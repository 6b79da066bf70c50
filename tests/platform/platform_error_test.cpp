// The kind of a failure decides the reason a front end gives for it: each system code maps to
// the kind a user would name it by.
#include "platform/platform_error.h"

#include <cerrno>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace flugweg::platform {
namespace {

// ENOTDIR counts as not found because a part of the path that should be a folder isn't one. EIO
// and EINVAL stand for the codes with no kind of their own, which fall back to Other.
TEST(PlatformErrorTest, ErrnoValuesHaveTheirKinds) {
    const std::pair<int, ErrorKind> cases[] = {
        {ENOENT, ErrorKind::NotFound},     {ENOTDIR, ErrorKind::NotFound},
        {EACCES, ErrorKind::NoPermission}, {EPERM, ErrorKind::NoPermission},
        {EBUSY, ErrorKind::InUse},         {EEXIST, ErrorKind::Exists},
        {ENOSPC, ErrorKind::DiskFull},     {EROFS, ErrorKind::ReadOnly},
        {EFBIG, ErrorKind::TooLarge},      {EOVERFLOW, ErrorKind::TooLarge},
        {EISDIR, ErrorKind::IsFolder},     {EIO, ErrorKind::Other},
        {EINVAL, ErrorKind::Other},
    };
    for (const auto& [code, kind] : cases) {
        // The code is passed in, so no system call has to fail and the path need not exist.
        const PlatformError error = errnoError(code, "/x/y.ovl");
        EXPECT_EQ(error.kind, kind) << code;
        EXPECT_EQ(error.path, "/x/y.ovl");
        // The wording comes with the system and its language, so the test asks only that there is
        // some.
        EXPECT_FALSE(error.text.empty()) << code;
    }
}

TEST(PlatformErrorTest, MessageNamesThePathWhenThereIsOne) {
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces. With an empty path the ": " goes too.
    EXPECT_EQ((PlatformError{ErrorKind::Other, "a.igc", "broken"}).message(), "a.igc: broken");
    EXPECT_EQ((PlatformError{ErrorKind::Other, "", "broken"}).message(), "broken");
}

#ifdef _WIN32
// Several codes share a kind: a drive that is not ready and an unknown network path both count as
// not found, and a full disk has two codes.
TEST(PlatformErrorTest, WindowsCodesHaveTheirKinds) {
    const std::pair<unsigned long, ErrorKind> cases[] = {
        {ERROR_FILE_NOT_FOUND, ErrorKind::NotFound},    {ERROR_PATH_NOT_FOUND, ErrorKind::NotFound},
        {ERROR_BAD_NETPATH, ErrorKind::NotFound},       {ERROR_NOT_READY, ErrorKind::NotFound},
        {ERROR_ACCESS_DENIED, ErrorKind::NoPermission}, {ERROR_SHARING_VIOLATION, ErrorKind::InUse},
        {ERROR_LOCK_VIOLATION, ErrorKind::InUse},       {ERROR_FILE_EXISTS, ErrorKind::Exists},
        {ERROR_ALREADY_EXISTS, ErrorKind::Exists},      {ERROR_DISK_FULL, ErrorKind::DiskFull},
        {ERROR_HANDLE_DISK_FULL, ErrorKind::DiskFull},  {ERROR_WRITE_PROTECT, ErrorKind::ReadOnly},
        {ERROR_FILE_TOO_LARGE, ErrorKind::TooLarge},    {ERROR_INVALID_NAME, ErrorKind::Other},
    };
    for (const auto& [code, kind] : cases) {
        const PlatformError error = windowsError(code, "C:\\y.ovl");
        EXPECT_EQ(error.kind, kind) << code;
        EXPECT_FALSE(error.text.empty()) << code;
        // Windows ends its own message texts with a line break. It has to be cut off, or
        // `message()` would run over more than one line.
        EXPECT_NE(error.text.back(), '\n') << code;
    }
}
#endif

} // namespace
} // namespace flugweg::platform
