// The window's German words for the failures a file operation gives, by the failure's kind.
#include "form/file_problem_text.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace flugweg {
namespace {

using platform::ErrorKind;

// Builds each error by hand, so only the step from kind to words is tested. Exists and Other must
// return the passed text unchanged, which shows that reasonText falls back to it.
TEST(FileProblemText, KnownKindsInGermanOthersAsTheSystemWordsThem) {
    const std::pair<ErrorKind, const char*> cases[] = {
        {ErrorKind::NotFound, "Datei oder Ordner nicht gefunden"},
        {ErrorKind::NoPermission, "Keine Berechtigung"},
        {ErrorKind::DiskFull, "Kein Platz mehr auf dem Datenträger"},
        {ErrorKind::ReadOnly, "Der Datenträger ist schreibgeschützt"},
        {ErrorKind::TooLarge, "Die Datei ist zu groß"},
        {ErrorKind::InUse, "Die Datei wird von einem anderen Programm benutzt"},
        {ErrorKind::IsFolder, "Das ist ein Ordner, keine Datei"},
        {ErrorKind::Exists, "system words"},
        {ErrorKind::Other, "system words"},
    };
    for (const auto& [kind, text] : cases) {
        // The match is exact, so the path handed in must not turn up in the reason. The kind is
        // printed as a number to tell which case failed.
        EXPECT_EQ(reasonText({kind, "/x/a.igc", "system words"}), text) << static_cast<int>(kind);
    }
}

// Runs errno codes through errnoError first, so a case passes only if both steps agree: EACCES and
// EPERM must both end as "Keine Berechtigung".
TEST(FileProblemText, SystemFailuresReachTheirGermanWords) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "Datei oder Ordner nicht gefunden"},
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Keine Berechtigung"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
        {EROFS, "Der Datenträger ist schreibgeschützt"},
        {EFBIG, "Die Datei ist zu groß"},
        {EISDIR, "Das ist ein Ordner, keine Datei"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(reasonText(platform::errnoError(code, "/x/a.igc")), text) << code;
    }
    // A failure the window has no words for keeps the system's.
    const platform::PlatformError io = platform::errnoError(EIO, "/x/a.igc");
    EXPECT_EQ(reasonText(io), io.text);
    // Without this check, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(io.text.empty());
}

} // namespace
} // namespace flugweg
