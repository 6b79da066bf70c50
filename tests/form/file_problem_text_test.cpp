// The window's German words for the failures a file operation gives, by the system's error number.
#include "form/file_problem_text.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace flugweg {
namespace {

TEST(FileProblemText, KnownKindsInGermanOthersAsTheSystemWordsThem) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "Datei oder Ordner nicht gefunden"},
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Keine Berechtigung"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
        {EROFS, "Der Datenträger ist schreibgeschützt"},
        {EFBIG, "Die Datei ist zu groß"},
        {EISDIR, "Das ist ein Ordner, keine Datei"},
        {EIO, "system words"},
        {0, "system words"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(reasonText(code, "system words"), text) << code;
    }
}

} // namespace
} // namespace flugweg
