/*
 * Turns a platform error into words for the user: germanReason maps its kind to a fixed German
 * text, and an empty answer makes reasonText fall back to the error's own text.
 */
#include "form/file_problem_text.h"

namespace flugweg {

std::string_view germanReason(platform::ErrorKind kind) noexcept {
    using platform::ErrorKind;
    switch (kind) {
    case ErrorKind::NotFound:
        return "Datei oder Ordner nicht gefunden";
    case ErrorKind::NoPermission:
        return "Keine Berechtigung";
    case ErrorKind::DiskFull:
        return "Kein Platz mehr auf dem Datenträger";
    case ErrorKind::ReadOnly:
        return "Der Datenträger ist schreibgeschützt";
    case ErrorKind::TooLarge:
        return "Die Datei ist zu groß";
    case ErrorKind::InUse:
        return "Die Datei wird von einem anderen Programm benutzt";
    case ErrorKind::IsFolder:
        return "Das ist ein Ordner, keine Datei";
    // These kinds leave the switch for the empty view below, which is the sign for reasonText to
    // use the system's wording.
    case ErrorKind::Exists:
    case ErrorKind::Other:
        break;
    }
    return {};
}

std::string reasonText(const platform::PlatformError& error) {
    const std::string_view german = germanReason(error.kind);
    // The chosen view is copied into a string of its own, so the result may outlive `error`.
    return std::string(german.empty() ? std::string_view(error.text) : german);
}

std::string tooLargeToHoldText() {
    return std::string(germanReason(platform::ErrorKind::TooLarge));
}

std::string pictureNotMadeText() {
    return "Diese Datei kann nicht gezeigt werden:\n" + tooLargeToHoldText();
}

} // namespace flugweg
