#include "form/file_problem_text.h"

#include "platform/file_io.h"

#include <cerrno>

namespace flugweg {
namespace {

#ifdef _WIN32
// The Windows error numbers (winerror.h), kept here so that the form includes no system header.
constexpr int errorFileNotFound = 2;
constexpr int errorPathNotFound = 3;
constexpr int errorAccessDenied = 5;
constexpr int errorWriteProtect = 19;
constexpr int errorSharingViolation = 32;
constexpr int errorLockViolation = 33;
constexpr int errorHandleDiskFull = 39;
constexpr int errorInvalidName = 123;
constexpr int errorDiskFull = 112;
constexpr int errorFileTooLarge = 223;
constexpr int errorDirectory = 267;
#endif

} // namespace

FileProblem fileProblemOf(int systemCode) noexcept {
    switch (systemCode) {
#ifdef _WIN32
    case errorFileNotFound:
    case errorPathNotFound:
    case errorInvalidName:
        return FileProblem::NotFound;
    case errorAccessDenied:
        return FileProblem::NoPermission;
    case errorWriteProtect:
        return FileProblem::ReadOnly;
    case errorSharingViolation:
    case errorLockViolation:
        return FileProblem::InUse;
    case errorHandleDiskFull:
    case errorDiskFull:
        return FileProblem::DiskFull;
    case errorFileTooLarge:
        return FileProblem::TooLarge;
    case errorDirectory:
        return FileProblem::IsFolder;
#else
    case ENOENT:
    case ENOTDIR:
        return FileProblem::NotFound;
    case EACCES:
    case EPERM:
        return FileProblem::NoPermission;
    case EROFS:
        return FileProblem::ReadOnly;
    case ETXTBSY:
    case EBUSY:
        return FileProblem::InUse;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileProblem::DiskFull;
    case EFBIG:
    case EOVERFLOW:
        return FileProblem::TooLarge;
    case EISDIR:
        return FileProblem::IsFolder;
#endif
    default:
        return FileProblem::Other;
    }
}

std::string_view germanReason(FileProblem problem) noexcept {
    switch (problem) {
    case FileProblem::NotFound:
        return "Datei oder Ordner nicht gefunden";
    case FileProblem::NoPermission:
        return "Keine Berechtigung";
    case FileProblem::DiskFull:
        return "Kein Platz mehr auf dem Datenträger";
    case FileProblem::ReadOnly:
        return "Der Datenträger ist schreibgeschützt";
    case FileProblem::TooLarge:
        return "Die Datei ist zu groß";
    case FileProblem::InUse:
        return "Die Datei wird von einem anderen Programm benutzt";
    case FileProblem::IsFolder:
        return "Das ist ein Ordner, keine Datei";
    case FileProblem::Other:
        break;
    }
    return {};
}

std::string reasonText(int systemCode, std::string_view systemText) {
    const std::string_view german = germanReason(fileProblemOf(systemCode));
    return std::string(german.empty() ? systemText : german);
}

std::string readFailureText(const platform::FileError& error) {
    return reasonText(error.systemCode(), error.reason());
}

std::string writeFailureText(const platform::AtomicFileSink& sink) {
    return reasonText(sink.failureCode(), sink.failure());
}

std::string tooLargeToHoldText() {
    return std::string(germanReason(FileProblem::TooLarge));
}

} // namespace flugweg
